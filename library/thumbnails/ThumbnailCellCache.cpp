/*
 * Keeps the byte accounts of thumbnail cells, not the pictures: order_ holds the entries by
 * recency, and entries_ maps owner and index to an entry's place there. Add counts a cell and then
 * runs Evict, which works from the oldest end and tells the owners. bytes_, order_ and entries_
 * must change together, since each iterator in entries_ points into order_.
 */
#include "library/thumbnails/ThumbnailCellCache.h"

#include <vector>

ThumbnailCellCache::ThumbnailCellCache(std::int64_t budget)
    : budget_(budget)
{
}

ThumbnailCellCache& ThumbnailCellCache::Instance()
{
    static ThumbnailCellCache cache;
    return cache;
}

void ThumbnailCellCache::Add(ThumbnailCellOwner* owner, int index, std::int64_t bytes)
{
    const Key key{owner, index};
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        // A cell counted again gives up its old size first: 40 bytes added again as 60 raise the
        // total by 20, not 60.
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
    }
    order_.push_front({key, bytes});
    entries_[key] = order_.begin();
    bytes_ += bytes;
    Evict();
}

void ThumbnailCellCache::Touch(ThumbnailCellOwner* owner, int index)
{
    const auto found = entries_.find({owner, index});
    // Splicing moves the node without invalidating the iterator stored in entries_.
    if (found != entries_.end())
        order_.splice(order_.begin(), order_, found->second);
}

void ThumbnailCellCache::RemoveOwner(ThumbnailCellOwner* owner)
{
    // Keys sort by owner, then index, so INT_MIN finds the owner's first cell and its others
    // follow directly.
    auto entry = entries_.lower_bound({owner, INT_MIN});
    while (entry != entries_.end() && entry->first.first == owner) {
        bytes_ -= entry->second->bytes;
        order_.erase(entry->second);
        entry = entries_.erase(entry);
    }
}

void ThumbnailCellCache::Evict()
{
    // Owners are told after the accounts are straight: an owner may add or
    // touch cells while it drops one.
    std::vector<Key> evicted;
    // Cells on screen are passed over but stay counted, so the total can remain above the budget.
    // With a budget of 100, hidden cells of 60 (older) and 50 make 110, and dropping the 60 ends
    // the loop.
    for (auto entry = order_.end(); bytes_ > budget_ && entry != order_.begin();) {
        --entry;
        if (entry->key.first->IsCellVisible(entry->key.second))
            continue;
        bytes_ -= entry->bytes;
        evicted.push_back(entry->key);
        entries_.erase(entry->key);
        entry = order_.erase(entry);
    }
    for (const Key& key : evicted)
        key.first->EvictCell(key.second);
}
