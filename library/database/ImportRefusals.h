#pragma once

#include <QString>

#include <string>
#include <vector>

// The photos an addition to the job could not take, each with the reason
// where it is known, and the message that names them: the first ten by file
// name, then how many more there are.
class ImportRefusals {
public:
    enum class Reason {
        Unknown,
        Missing,
        // A folder, device or pipe named where a photo was expected.
        NotAFile,
        // A colour model the album pages cannot hold (CMYK, palette).
        ColourModel,
        // The file is damaged, or no picture the program can read.
        Damaged,
        TooLarge,
    };
    static constexpr int kNamesShown = 10;

    // Why the image database refused a file, from its last error.
    static Reason ReasonOf(int imageDBError);

    // The path in the system's own bytes.
    void Add(const std::string& path, Reason reason);
    void Append(const ImportRefusals& other);
    bool IsEmpty() const { return refused_.empty(); }
    int Count() const { return static_cast<int>(refused_.size()); }

    // The headline (a string id; its %d, when it has one, takes the count),
    // then one line per name shown with its reason, then the rest's count.
    QString Message(int headlineId) const;

private:
    struct Refusal {
        QString name;
        Reason reason;
    };
    static QString ReasonText(Reason reason);

    std::vector<Refusal> refused_;
};
