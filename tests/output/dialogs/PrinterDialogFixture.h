#pragma once

#include "output/printing/CPrinterInfo.h"

#include "output/dialogs/OutputDialogFixture.h"
#include "output/printing/FakePrinterCatalog.h"

#include <memory>

namespace outputtest {

// The machine's printers for a dialog that chooses one: two with the
// maker's driver and one without, each writing PDF files.
template <typename Dialog>
class PrinterDialogFixture : public OutputDialogFixture {
protected:
    void SetUp() override
    {
        OutputDialogFixture::SetUp();
        catalog_.Add(QStringLiteral("zeta"), QStringLiteral("ORBECK Zeta"));
        catalog_.Add(QStringLiteral("Beta"), QStringLiteral("Foo Orbeck"));
        catalog_.Add(QStringLiteral("alpha"), QStringLiteral("Other Alpha"));
    }
    void TearDown() override
    {
        dialog_.reset();
        CPrinterInfo::SetPropertiesRunner({});
        OutputDialogFixture::TearDown();
    }

    FakePrinterCatalog catalog_{QString::fromStdString(Temp())};
    std::unique_ptr<Dialog> dialog_;
};

}  // namespace outputtest
