#pragma once

#include <QFile>

#include <cstdio>
#include <string>

struct BgInfo;
class CFLAbstractTracker;

// Which rendering a log tells of, with its setting and file name.
enum class RenderLogKind { Print = 0, Export = 1, Viewer = 2 };

// The diagnostic log of one page rendering: "PrintLog.txt", "ExportLog.txt"
// or "ViewerLog.txt" in the work folder, made anew for every rendering when
// its setting is 1. Lines are written as they stand ("\r\n" is one CR LF),
// numbers in the C locale.
class RenderLog {
public:
    RenderLog() = default;
    ~RenderLog() { Close(); }
    RenderLog(const RenderLog&) = delete;
    RenderLog& operator=(const RenderLog&) = delete;

    // Starts the log with its head (time and memory), when the setting asks
    // for one. A file that cannot be made is reported once in this log's
    // life; the page is rendered all the same.
    void Open(RenderLogKind kind);
    bool IsOpen() const { return file_.isOpen(); }
    void Close();

    void Write(const std::string& text);
    // printf with int and text arguments; doubles go in as LogNumber texts,
    // so the process locale never decides the separator.
    template <typename... Values>
    void Printf(const char* format, Values... values)
    {
        if (!IsOpen())
            return;
        char line[512];
        std::snprintf(line, sizeof line, format, values...);
        Write(line);
    }
    // "%lf": six decimals and a '.'.
    static std::string LogNumber(double value);

    // The lines that tell which item failed to draw, and why the background
    // did not.
    void WriteItemFailure(int result, CFLAbstractTracker* tracker);
    void WriteBackgroundFailure(int result, const BgInfo& background);

    static const char* FileName(RenderLogKind kind);
    static const char* SettingName(RenderLogKind kind);

private:
    void WriteHead();

    QFile file_;
    bool creationFailureReported_ = false;
};

