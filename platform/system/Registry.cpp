/*
 * Stores typed values under backslash-separated keys in two JSON files, one for the user and one
 * for the machine. Lookups go through case-folded ids, while the spelling first seen for a key is
 * kept for writing. The machine file is read once at construction and refuses changes. Access to
 * the user's values first compares the file's stamp and reads the file again if it changed. A
 * change is made on a copy of the hive, which Commit writes to disk before it replaces the one in
 * memory. The mutex guards the hives throughout these steps.
 */
#include "platform/system/Registry.h"

#include "platform/PlatformLog.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <sys/stat.h>

namespace platform {

namespace {

const char kFormat[] = "folimo-registry 1";
// Earlier damaged settings files kept beside the settings file.
constexpr int kDamagedCopies = 10;

// Strips outer backslashes and leaves inner ones: "\Software\App\" becomes "Software\App". A key
// of backslashes alone becomes empty, which the writing methods refuse.
QString Trimmed(const std::string& key)
{
    QString text = QString::fromStdString(key);
    while (text.startsWith(u'\\'))
        text.remove(0, 1);
    while (text.endsWith(u'\\'))
        text.chop(1);
    return text;
}

// Callers hold DefaultMutex while they use the slot.
std::unique_ptr<Registry>& DefaultSlot()
{
    static std::unique_ptr<Registry> slot;
    return slot;
}

std::mutex& DefaultMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Registry::Registry(QString userFile, QString machineFile)
    : userFile_(std::move(userFile)), machine_(Load(machineFile))
{
    ReadUserFile();
}

void Registry::ReadUserFile() const
{
    // The stamp is taken before the content. If the file changes between the two steps, the stored
    // stamp is the older one and the next RefreshUser reads again; the other order could miss that
    // change.
    userStamp_ = StampOf(userFile_);
    user_ = Load(userFile_);
    // A settings file that cannot be read would be replaced by the next
    // write; keep a copy of it for the user first. Without a copy the file
    // is left as it is and nothing is written.
    const QFileInfo info(userFile_);
    // Set afresh at each reading, so a file that has been repaired meanwhile can be written again.
    // An empty hive alone proves no damage, since a sound file may hold no keys; IsReadable tells
    // the two apart.
    userWritable_ = true;
    if (user_.empty() && info.isFile() && info.size() > 0 && !IsReadable(userFile_)) {
        userWritable_ = KeepDamagedCopy(userFile_);
        qCWarning(lcPlatform) << "the user settings" << userFile_ << "cannot be read;"
                              << (userWritable_ ? "a copy was kept and defaults are used"
                                                : "no copy could be kept, so they are left unchanged");
    }
}

// Device and inode reveal a file swapped in under the same name, size and modification time an
// edit in place. A missing file or an empty name gives the default stamp.
Registry::FileStamp Registry::StampOf(const QString& file)
{
    struct stat info {};
    FileStamp stamp;
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.mtimeSeconds = info.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

// Costs one stat call when nothing changed; the file is parsed again only when the stamp differs.
// The caller holds the mutex, because this replaces the hive although the method is const.
void Registry::RefreshUser() const
{
    if (!(StampOf(userFile_) == userStamp_))
        ReadUserFile();
}

// Tries "registry.json.damaged", then ".damaged.1" up to ".damaged.9", and copies to the first
// free name. If all ten names hold other content the answer is false, and the caller then blocks
// writing.
bool Registry::KeepDamagedCopy(const QString& file)
{
    QFile damaged(file);
    if (!damaged.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = damaged.readAll();
    for (int i = 0; i < kDamagedCopies; ++i) {
        const QString copy = file + QStringLiteral(".damaged")
                             + (i == 0 ? QString() : QStringLiteral(".%1").arg(i));
        QFile earlier(copy);
        if (!earlier.exists())
            return QFile::copy(file, copy);
        // A copy of this same damage was kept at an earlier start.
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == content)
            return true;
    }
    return false;
}

// Applies the same format test as Load, which answers an empty hive for a failed test and for a
// file without keys alike.
bool Registry::IsReadable(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
    return document.isObject()
           && document.object().value(QLatin1String("format")).toString() == QLatin1String(kFormat);
}

Registry::~Registry() = default;

Registry& Registry::Default()
{
    std::lock_guard lock(DefaultMutex());
    auto& slot = DefaultSlot();
    if (!slot)
        slot = std::make_unique<Registry>(StandardUserFile(), StandardMachineFile());
    return *slot;
}

// Destroys the instance in use before, so a reference obtained from Default earlier must not be
// used afterwards.
void Registry::OpenDefault(const QString& userFile, const QString& machineFile)
{
    std::lock_guard lock(DefaultMutex());
    DefaultSlot() = std::make_unique<Registry>(userFile, machineFile);
}

QString Registry::StandardUserFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/folimo/registry.json");
}

QString Registry::StandardMachineFile()
{
    return QString::fromStdString(SpecialFolders::InstallFolder()) + QStringLiteral("/registry.json");
}

// "\Software\App" and "SOFTWARE\app\" both give "software\app", so they name one key.
QString Registry::KeyId(const std::string& key)
{
    return Trimmed(key).toCaseFolded();
}

QString Registry::NameId(const std::string& name) { return NameId(QString::fromStdString(name)); }

QString Registry::NameId(const QString& name) { return name.toCaseFolded(); }

// A missing, unparsable or differently marked file gives an empty hive. Inside a sound file, a
// value of neither known type is skipped and the rest still loads.
Registry::Hive Registry::Load(const QString& file)
{
    Hive hive;
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
        return hive;
    const QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormat))
        return hive;
    const QJsonObject keys = root.value(QLatin1String("keys")).toObject();
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        // A hand edit may spell one key in two cases; both hold its values.
        const QString name = Trimmed(k.key().toStdString());
        Key& key = hive[name.toCaseFolded()];
        if (key.name.isEmpty())
            key.name = name;
        const QJsonObject values = k.value().toObject();
        for (auto v = values.begin(); v != values.end(); ++v) {
            const QJsonObject typed = v.value().toObject();
            Value value;
            value.name = v.key();
            if (typed.contains(QLatin1String("dword"))) {
                // Anything but a number turns into -1 and falls to the range check. A double holds
                // every 32-bit integer exactly, so 4294967295 survives; a fraction such as 3.7 is
                // cut to 3.
                const double number = typed.value(QLatin1String("dword")).toDouble(-1);
                if (number < 0 || number > 4294967295.0)
                    continue;
                value.type = RegType::Dword;
                value.dword = static_cast<std::uint32_t>(number);
            } else if (typed.value(QLatin1String("sz")).isString()) {
                value.type = RegType::String;
                value.text = typed.value(QLatin1String("sz")).toString();
            } else {
                continue;
            }
            key.values[value.name.toCaseFolded()] = value;
        }
    }
    return hive;
}

bool Registry::Save(const Hive& hive, const QString& file)
{
    QJsonObject keys;
    for (const auto& [id, key] : hive) {
        QJsonObject values;
        for (const auto& [vid, value] : key.values) {
            QJsonObject typed;
            // The 64-bit cast keeps numbers above 2147483647 positive, as the range check in Load
            // requires.
            if (value.type == RegType::Dword)
                typed.insert(QLatin1String("dword"), static_cast<qint64>(value.dword));
            else
                typed.insert(QLatin1String("sz"), value.text);
            values.insert(value.name, typed);
        }
        keys.insert(key.name, values);
    }
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(kFormat));
    root.insert(QLatin1String("keys"), keys);

    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return ReplacingFile::WriteWhole(file.toStdString(), text.constData(), static_cast<std::size_t>(text.size()));
}

// The caller must hold the mutex and keep it while using the reference, since a later refresh
// replaces the user hive's content.
const Registry::Hive& Registry::HiveOf(RegHive hive) const
{
    if (hive == RegHive::User) {
        RefreshUser();
        return user_;
    }
    return machine_;
}

// The pointer leads into the hive itself, so callers copy what they need before they release the
// mutex.
const Registry::Value* Registry::Find(RegHive hive, const std::string& key,
                                      const std::string& name) const
{
    const Hive& h = HiveOf(hive);
    const auto k = h.find(KeyId(key));
    if (k == h.end())
        return nullptr;
    const auto v = k->second.values.find(NameId(name));
    return v == k->second.values.end() ? nullptr : &v->second;
}

bool Registry::KeyExists(RegHive hive, const std::string& key) const
{
    std::lock_guard lock(mutex_);
    const Hive& h = HiveOf(hive);
    const QString id = KeyId(key);
    if (id.isEmpty())
        return false;
    if (h.count(id))
        return true;
    // A key without an entry of its own exists if another lies below it. With only "a\b\c" stored,
    // the prefix for "a\b" is "a\b\" and the lower bound lands on "a\b\c". The closing backslash
    // keeps "a\bc" from matching.
    const QString prefix = id + u'\\';
    const auto next = h.lower_bound(prefix);
    return next != h.end() && next->first.startsWith(prefix);
}

RegType Registry::ValueType(RegHive hive, const std::string& key, const std::string& name) const
{
    std::lock_guard lock(mutex_);
    const Value* value = Find(hive, key, name);
    return value ? value->type : RegType::None;
}

// A missing value or one of another type gives false and leaves *out untouched; nothing is
// converted.
bool Registry::QueryDword(RegHive hive, const std::string& key, const std::string& name,
                          std::uint32_t* out) const
{
    std::lock_guard lock(mutex_);
    const Value* value = Find(hive, key, name);
    if (!value || value->type != RegType::Dword || !out)
        return false;
    *out = value->dword;
    return true;
}

bool Registry::QueryString(RegHive hive, const std::string& key, const std::string& name,
                           std::string* out) const
{
    std::lock_guard lock(mutex_);
    const Value* value = Find(hive, key, name);
    if (!value || value->type != RegType::String || !out)
        return false;
    *out = value->text.toStdString();
    return true;
}

// Called with the mutex held. Memory changes only after the file was written, so a failed write
// leaves the old values in force. Taking the new stamp spares the next access from reading back
// this write.
bool Registry::Commit(Hive changed)
{
    if (!userWritable_ || !Save(changed, userFile_))
        return false;
    user_ = std::move(changed);
    userStamp_ = StampOf(userFile_);
    return true;
}

// An existing key is a success without a write. Parent keys get no entry, as KeyExists finds them
// by prefix.
bool Registry::CreateKey(RegHive hive, const std::string& key)
{
    const QString id = KeyId(key);
    if (hive != RegHive::User || id.isEmpty())
        return false;
    std::lock_guard lock(mutex_);
    RefreshUser();
    if (user_.count(id))
        return true;
    Hive changed = user_;
    changed[id].name = Trimmed(key);
    return Commit(std::move(changed));
}

bool Registry::SetDword(RegHive hive, const std::string& key, const std::string& name,
                        std::uint32_t value)
{
    const QString id = KeyId(key);
    if (hive != RegHive::User || id.isEmpty())
        return false;
    return Set(id, key, Value{QString::fromStdString(name), RegType::Dword, value, {}});
}

bool Registry::SetString(RegHive hive, const std::string& key, const std::string& name,
                         const std::string& value)
{
    const QString id = KeyId(key);
    if (hive != RegHive::User || id.isEmpty())
        return false;
    return Set(id, key, Value{QString::fromStdString(name), RegType::String, 0, QString::fromStdString(value)});
}

bool Registry::Set(const QString& id, const std::string& key, const Value& value)
{
    std::lock_guard lock(mutex_);
    // Must come before the copy below: the whole hive is written out, and a stale one would undo
    // changes made to the file since the last reading.
    RefreshUser();
    const QString nameId = NameId(value.name);
    // A value stored as it already is leaves the file alone: windows store
    // their places again as they close, and each write waits for the disk.
    if (const auto k = user_.find(id); k != user_.end()) {
        const auto v = k->second.values.find(nameId);
        if (v != k->second.values.end() && v->second == value)
            return true;
    }
    Hive changed = user_;
    Key& k = changed[id];
    // The name is empty only for a key without one yet; an existing key keeps its spelling.
    if (k.name.isEmpty())
        k.name = Trimmed(key);
    k.values[nameId] = value;
    return Commit(std::move(changed));
}

// A value that is not there gives false without a write. The key stays even when its last value
// goes.
bool Registry::DeleteValue(RegHive hive, const std::string& key, const std::string& name)
{
    if (hive != RegHive::User)
        return false;
    std::lock_guard lock(mutex_);
    RefreshUser();
    const auto k = user_.find(KeyId(key));
    if (k == user_.end() || !k->second.values.count(NameId(name)))
        return false;
    Hive changed = user_;
    // k still points into user_, which the change to the copy does not touch.
    changed[k->first].values.erase(NameId(name));
    return Commit(std::move(changed));
}

bool Registry::DeleteKey(RegHive hive, const std::string& key)
{
    const QString id = KeyId(key);
    if (hive != RegHive::User || id.isEmpty())
        return false;
    std::lock_guard lock(mutex_);
    RefreshUser();
    Hive changed = user_;
    const QString prefix = id + u'\\';
    bool found = changed.erase(id) > 0;
    // Ids are sorted, so everything below the key stands in one run from the prefix on. Deleting
    // "a\b" takes "a\b\c" along and spares "a\bc".
    for (auto it = changed.lower_bound(prefix); it != changed.end() && it->first.startsWith(prefix);) {
        it = changed.erase(it);
        found = true;
    }
    return found && Commit(std::move(changed));
}

}  // namespace platform
