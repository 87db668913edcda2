#include <array>

template <class T>
unsigned Flags(T value)
{
    // A copy inside a function body counts too.
    constexpr unsigned kKeyShift = 0x4;
    if constexpr (sizeof(T) > 1)
        return value & kKeyShift;
    return 0;
}

class Reader
{
public:
    static constexpr int kOk = 0;
    int Read() const
    {
        constexpr int kAttempts = 3;
        return kAttempts;
    }
};

// Twice in one source is that source's business.
constexpr int kAttempts = 3;

constexpr std::array<int, 2> kRows{{3, 4}};
