#pragma once

#include <climits>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

// A list whose cells the cache keeps account of.
class ThumbnailCellOwner {
public:
    // A cell on screen is never evicted.
    virtual bool IsCellVisible(int index) const = 0;
    // The cell goes; the item is built again when it is seen again.
    virtual void EvictCell(int index) = 0;

protected:
    ~ThumbnailCellOwner() = default;
};

// The bytes of the thumbnail cells of every list, least recently used
// first: a cell added beyond the budget evicts the oldest cells that are not
// on screen, so 5,000 photos in a list hold no 5,000 cells. User-interface
// thread only.
class ThumbnailCellCache {
public:
    static constexpr std::int64_t kDefaultBudget = 256ll * 1024 * 1024;

    explicit ThumbnailCellCache(std::int64_t budget = kDefaultBudget);

    // The process's cache, shared by all lists.
    static ThumbnailCellCache& Instance();

    // Counts the cell (again, as the most recent) and evicts what the budget needs.
    void Add(ThumbnailCellOwner* owner, int index, std::int64_t bytes);
    // The cell was seen: it becomes the most recent.
    void Touch(ThumbnailCellOwner* owner, int index);
    // Forgets every cell of the owner (a refill or its end).
    void RemoveOwner(ThumbnailCellOwner* owner);
    std::int64_t Bytes() const { return bytes_; }
    std::int64_t Budget() const { return budget_; }

private:
    using Key = std::pair<ThumbnailCellOwner*, int>;
    struct Entry {
        Key key;
        std::int64_t bytes;
    };

    void Evict();

    std::int64_t budget_;
    std::int64_t bytes_ = 0;
    // Most recent at the front.
    std::list<Entry> order_;
    std::map<Key, std::list<Entry>::iterator> entries_;
};
