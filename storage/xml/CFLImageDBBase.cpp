/*
 * Enters and leaves the caller's recursive mutex; each call loads the pointer once, so the null
 * test and the use see the same mutex.
 */
#include "storage/xml/CFLImageDBBase.h"

CFLImageDBBase::~CFLImageDBBase() = default;

void CFLImageDBBase::Lock() const
{
    if (std::recursive_mutex* lock = lock_.load())
        lock->lock();
}

void CFLImageDBBase::Unlock() const
{
    if (std::recursive_mutex* lock = lock_.load())
        lock->unlock();
}

std::unique_lock<std::recursive_mutex> CFLImageDBBase::LockGuard() const
{
    if (std::recursive_mutex* lock = lock_.load())
        return std::unique_lock<std::recursive_mutex>(*lock);
    return {};
}
