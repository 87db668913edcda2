#include "app/output/UnreadableOutputPages.h"

#include "app/AppStringIds.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"

#include <QStringList>

#include <algorithm>

bool UnreadableOutputPages::Skip(const CFLJobController& controller, OutputPageList* pages)
{
    QStringList skipped;
    std::erase_if(*pages, [&](std::uint16_t number) {
        const CFLPage* page = controller.GetPage(number - 1);
        if (!page || !page->GetAttrPage()->IsUnreadable())
            return false;
        skipped << QString::number(number);
        return true;
    });
    if (skipped.isEmpty())
        return false;
    UserMessages::ShowWarningText(LoadStringOr(static_cast<unsigned>(kStringUnreadablePagesSkipped),
                                               "Pages that cannot be read were left out: %1")
                                      .arg(skipped.join(QStringLiteral(", "))));
    return true;
}
