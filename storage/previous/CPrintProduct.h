#pragma once

#include "storage/previous/CPageLayoutInfo.h"
#include "storage/previous/CPageData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LittleEndianReader;

// A previous-version template as its job file "FOLIMO.JOF" describes it: a
// product kind, the paper, four texts and the list of its page files. Texts
// are UTF-8.
class CPrintProduct {
public:
    static constexpr int kJobFileFailed = 38;

    CPrintProduct() = default;
    explicit CPrintProduct(std::string folder);
    virtual ~CPrintProduct() = default;

    CPrintProduct(const CPrintProduct&) = delete;
    CPrintProduct& operator=(const CPrintProduct&) = delete;

    // 0, or 38 when "FOLIMO.JOF" of the folder is missing or not a complete
    // job file; the product is then empty.
    int ReadJobFile();
    // The same from the file's bytes.
    int ReadJobBytes(const void* data, std::size_t size);

    void SetFolder(const std::string& folder) { folder_ = folder; }
    const std::string& GetFolder() const { return folder_; }
    void GetFolder(std::string* out) const { *out = folder_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    // Page numbers count from 1; null for 0 or a number past the end.
    const CPageData* GetPage(int number) const;
    void GetLayoutInfo(CPageLayoutInfo* out) const { *out = layout_; }

    std::int32_t GetKind() const { return kind_; }
    const std::string& GetShortText() const { return shortText_; }
    const std::string& GetText1() const { return text1_; }
    const std::string& GetText2() const { return text2_; }
    const std::string& GetText3() const { return text3_; }
    const std::string& GetText4() const { return text4_; }

private:
    void Clear();
    bool Serialize(LittleEndianReader& in);

    std::int32_t kind_ = 0;
    std::string shortText_;
    CPageLayoutInfo layout_;
    std::array<std::int32_t, 6> further_{};
    std::string text1_;
    std::string text2_;
    std::string text3_;
    std::string text4_;
    std::string folder_;
    std::vector<std::unique_ptr<CPageData>> pages_;
};
