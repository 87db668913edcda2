#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

// The two setting stores: the user's (writable) and the machine's (written at
// install time, read-only here).
enum class RegHive { User, Machine };

enum class RegType { None, Dword, String };

// A typed key/value store standing in for the settings registry. Key paths
// are opaque backslash paths ("SOFTWARE\Orbeck\Orbeck Folimo\PrefGeneral");
// key and value names compare without regard to case, as the settings of the
// previous Windows version did. Each value keeps its type: a DWORD is never
// read as text nor the reverse. An empty value name is the key's default
// value. Every change of the user hive is saved at once, atomically, so a
// crash never leaves a half-written settings file. Another store (the viewer
// library keeps its own) may write the same user file meanwhile: each call
// first re-reads the file when it is no longer the one this store last read
// or wrote, so a write never puts old values back over the other's.
class Registry {
public:
    // userFile is created on the first write; machineFile is only read. A
    // missing or unreadable file is an empty hive; an unreadable user file is
    // copied aside ("<file>.damaged", ".damaged.1", ...) before anything
    // replaces it, and when no copy can be kept every write fails.
    Registry(QString userFile, QString machineFile);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process-wide store on the standard files (user hive under the XDG
    // config folder, machine hive in the install folder).
    static Registry& Default();
    // Replaces the process-wide store by one on the given files; only while
    // nothing holds a reference to the old one (start-up, tests).
    static void OpenDefault(const QString& userFile, const QString& machineFile);
    static QString StandardUserFile();
    static QString StandardMachineFile();

    // A key exists when it was created or holds values or subkeys.
    bool KeyExists(RegHive hive, const std::string& key) const;
    RegType ValueType(RegHive hive, const std::string& key, const std::string& name) const;

    // True only for a value of the asked type; *out is left alone otherwise.
    bool QueryDword(RegHive hive, const std::string& key, const std::string& name,
                    std::uint32_t* out) const;
    bool QueryString(RegHive hive, const std::string& key, const std::string& name,
                     std::string* out) const;

    // Writes go to the user hive only; the machine hive refuses them. False
    // when the file could not be saved (the store is then left unchanged). A
    // value set as it is already stored writes nothing.
    bool CreateKey(RegHive hive, const std::string& key);
    bool SetDword(RegHive hive, const std::string& key, const std::string& name,
                  std::uint32_t value);
    bool SetString(RegHive hive, const std::string& key, const std::string& name,
                   const std::string& value);
    bool DeleteValue(RegHive hive, const std::string& key, const std::string& name);
    // Removes the key with its values and every key below it; false when the
    // key does not exist.
    bool DeleteKey(RegHive hive, const std::string& key);

private:
    struct Value {
        QString name;
        RegType type = RegType::None;
        std::uint32_t dword = 0;
        QString text;
        friend bool operator==(const Value&, const Value&) = default;
    };
    struct Key {
        QString name;
        std::map<QString, Value> values;  // by case-folded name
    };
    using Hive = std::map<QString, Key>;  // by case-folded key path

    // What tells one state of the user file from another: a save replaces
    // the file, so its inode changes even within one clock tick.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long mtimeSeconds = 0, mtimeNanoseconds = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    static FileStamp StampOf(const QString& file);
    void ReadUserFile() const;
    void RefreshUser() const;
    static QString KeyId(const std::string& key);
    static QString NameId(const std::string& name);
    static QString NameId(const QString& name);
    static Hive Load(const QString& file);
    static bool IsReadable(const QString& file);
    static bool KeepDamagedCopy(const QString& file);
    static bool Save(const Hive& hive, const QString& file);
    const Hive& HiveOf(RegHive hive) const;
    const Value* Find(RegHive hive, const std::string& key, const std::string& name) const;
    bool Commit(Hive changed);
    // Stores `value` under the key of id `id` (spelled `key` when it is new).
    bool Set(const QString& id, const std::string& key, const Value& value);

    QString userFile_;
    mutable Hive user_;
    mutable FileStamp userStamp_;
    Hive machine_;
    mutable bool userWritable_ = true;
    mutable std::mutex mutex_;
};

}  // namespace platform
