/*
 * Starts Xerces-C through call_once and keeps the outcome in a static, so a failed first attempt
 * is final and later calls return false without trying again.
 */
#include "storage/xml/XMLLibrary.h"

#include "storage/StorageLog.h"
#include "storage/xml/CXMLLocalText.h"

#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <mutex>

bool XMLLibrary::Initialise()
{
    static std::once_flag once;
    static bool initialised = false;
    std::call_once(once, [] {
        // Both handlers sit inside the lambda because an exception leaving it would not count as
        // the one call, and the next caller would run it again.
        try {
            xercesc::XMLPlatformUtils::Initialize();
            initialised = true;
        } catch (const xercesc::XMLException& error) {
            ReportStorageProblem("The XML library cannot be initialised:\n   Message: " +
                                 CXMLLocalText(error.getMessage()).Text());
        } catch (...) {
            ReportStorageProblem("The XML library cannot be initialised");
        }
    });
    return initialised;
}

xercesc::DOMImplementation* XMLLibrary::LoadSaveImplementation()
{
    if (!Initialise())
        return nullptr;
    static const XMLCh kLoadSave[] = {u'L', u'S', 0};
    return xercesc::DOMImplementationRegistry::getDOMImplementation(kLoadSave);
}
