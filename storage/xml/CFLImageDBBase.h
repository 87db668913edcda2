#pragma once

#include <atomic>
#include <mutex>

// Base of the two XML-backed stores of the photo library (the image
// information database and the group database): a store error code, a
// modified flag and a lock owned by the caller.
//
// The lock is a recursive mutex (a store holds it around its own Load and
// Save and calls its own operations inside); while none is set, locking does
// nothing (the group database is serialised by its image database's lock).
// Derived stores bracket every access to their records with a guard:
//
//   bool CFLGroupDB::Save(const char* path)
//   {
//       const auto guard = LockGuard();
//       ...
//   }
class CFLImageDBBase {
public:
    CFLImageDBBase() = default;
    virtual ~CFLImageDBBase();
    CFLImageDBBase(const CFLImageDBBase&) = delete;
    CFLImageDBBase& operator=(const CFLImageDBBase&) = delete;

    // Reads the database file.
    virtual bool Load(const char* path) = 0;
    // Writes it ("UTF-8").
    virtual bool Save(const char* path) = 0;
    virtual int GetCount() = 0;
    // Drops every record.
    virtual void Clear() = 0;
    // The database's own file name, "imageinfo.xml" or "groupinfo.xml".
    virtual const char* GetFileName() const = 0;
    virtual bool IsModified() = 0;
    // Back to the empty state of a new database.
    virtual bool Reset() = 0;
    virtual void ClearModified() = 0;

    // The store error code, 0 at construction.
    int GetLastError() const { return lastError_.load(); }
    void SetLastError(int code) { lastError_.store(code); }

    // The lock the store is to use (not owned; null for none). Set once by
    // the store's creator, before any other thread uses the store.
    void SetLock(std::recursive_mutex* lock) { lock_.store(lock); }
    // Enter and leave the lock; nothing while none is set. Prefer LockGuard.
    void Lock() const;
    void Unlock() const;
    // Holds the lock until the guard goes out of scope (holds nothing while
    // no lock is set).
    [[nodiscard]] std::unique_lock<std::recursive_mutex> LockGuard() const;

protected:
    bool GetModifiedFlag() const { return modified_.load(); }
    void SetModifiedFlag(bool modified) { modified_.store(modified); }

private:
    std::atomic<int> lastError_{0};
    std::atomic<bool> modified_{false};
    std::atomic<std::recursive_mutex*> lock_{nullptr};
};
