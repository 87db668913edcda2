#include "model/CFLPage.h"

#include "model/CmdResult.h"

#include <new>

CFLPage::CFLPage() = default;

CFLPage::CFLPage(const CFLAttrPage& attributes)
    : attrPage(attributes)
{
}

CFLPage::~CFLPage()
{
    for (ItemArray* array : itemArrays)
        delete array;
    for (ItemArray* array : undoneArrays)
        delete array;
}

short CFLPage::GetCurrentItemArray(ItemArray** out)
{
    if (!out)
        return 0;
    if (itemArrays.empty()) {
        auto* array = new (std::nothrow) ItemArray;
        if (!array || !PushItemArray(array)) {
            delete array;
            return 0;
        }
    }
    *out = itemArrays.back();
    return 1;
}

bool CFLPage::PushItemArray(ItemArray* array)
{
    if (!array)
        return false;
    itemArrays.push_back(array);
    currentArrayIndex = static_cast<int>(itemArrays.size()) - 1;
    return true;
}

bool CFLPage::AddItemArray(ItemArray* array)
{
    return PushItemArray(array) && RegisterTrackers(array);
}

int CFLPage::CompactItemArrays()
{
    ItemArray* current = nullptr;
    if (!itemArrays.empty()) {
        current = itemArrays.back();
        itemArrays.pop_back();
    }
    for (ItemArray* array : undoneArrays)
        delete array;
    for (ItemArray* array : itemArrays)
        delete array;
    undoneArrays.clear();
    itemArrays.clear();
    if (current) {
        itemArrays.push_back(current);
        currentArrayIndex = 0;
        RegisterTrackers(current);
    }
    return kCmdOk;
}

bool CFLPage::RegisterTrackers(ItemArray*)
{
    return true;
}

int CFLPage::CloneItems(ItemArray* out)
{
    if (out)
        out->clear();
    if (itemArrays.empty() || !itemArrays.back() || !out)
        return kCmdMissing;
    return kCmdOk;
}

int CFLPage::LoadImages()
{
    const BgInfo* background = attrPage.GetBackground();
    if (background && background->bgType == kBgImage && !background->imgPath.empty()) {
        const int result = ReloadBackgroundImage();
        if (result != kCmdOk)
            return result;
    }
    if (!itemArrays.empty()) {
        if (itemArrays.size() > 1)
            return kCmdCannotBuild;
        if (!itemArrays.back())
            return kCmdMissing;
    }
    imagesLoaded = true;
    return kCmdOk;
}

int CFLPage::UnloadImages()
{
    attrPage.ReleaseBackgroundBitmap();
    imagesLoaded = false;
    return kCmdOk;
}

int CFLPage::ReloadBackgroundImage()
{
    const BgInfo* background = attrPage.GetBackground();
    if (!background || background->bgType != kBgImage)
        return kCmdOk;
    attrPage.ReleaseBackgroundBitmap();
    return attrPage.LoadBackgroundBitmap() ? kCmdOk : kCmdBackgroundImageFailed;
}
