#pragma once

#include <QFile>

#include <string>

// The diagnostic log of drawing pictures at high quality: "DrawLog.txt" in
// the work folder, made anew for every picture, so that it tells how the last
// picture drawn went: its opening line, then either a line naming the failure
// or the closing line.
class DrawLog {
public:
    DrawLog() = default;
    DrawLog(const DrawLog&) = delete;
    DrawLog& operator=(const DrawLog&) = delete;

    // Whether the settings ask for it: the first of ViewerLog, PrintLog and
    // ExportLog that is not 0 decides, and only 1 means yes.
    static bool IsRequested();

    // Starts the log of the next picture, when the settings ask for one. A
    // log file that cannot be made is reported once in this log's life; the
    // picture is drawn all the same.
    void Begin();
    // The picture failed: the line (none when empty) ends the log.
    void Fail(const std::string& line);
    // The picture was drawn: the closing line ends the log.
    void Finish();
    bool IsOpen() const { return file_.isOpen(); }

private:
    void Write(const std::string& text);

    QFile file_;
    bool creationFailureReported_ = false;
};
