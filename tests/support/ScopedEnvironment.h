#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Sets environment variables for as long as it lives, then puts each back
// as it was, unset ones unset.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.first)
                qputenv(it->first.constData(), it->second.second);
            else
                qunsetenv(it->first.constData());
        }
    }

    void Set(const char* name, const QString& value)
    {
        saved_.push_back({QByteArray(name), {qEnvironmentVariableIsSet(name), qgetenv(name)}});
        qputenv(name, value.toLocal8Bit());
    }

private:
    std::vector<std::pair<QByteArray, std::pair<bool, QByteArray>>> saved_;
};
