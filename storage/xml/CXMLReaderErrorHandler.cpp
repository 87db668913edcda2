/*
 * Turns the parser's callbacks into log reports and a flag that CXMLReader checks after the parse.
 */
#include "storage/xml/CXMLReaderErrorHandler.h"

#include "storage/StorageLog.h"
#include "storage/xml/CXMLLocalText.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include <string>

bool CXMLReaderErrorHandler::handleError(const xercesc::DOMError& error)
{
    const auto severity = error.getSeverity();
    if (severity == xercesc::DOMError::DOM_SEVERITY_WARNING)
        return true;
    hadError_ = true;
    const bool fatal = severity == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
    std::string report = fatal ? "Fatal Error at file \"" : "Error at file \"";
    const xercesc::DOMLocator* where = error.getLocation();
    if (where) {
        report += CXMLLocalText(where->getURI()).Text();
        report += "\", line " + std::to_string(where->getLineNumber()) + ", column " +
                  std::to_string(where->getColumnNumber());
    } else {
        // Without a location, this closes the quote opened above around an empty name.
        report += "\"";
    }
    report += "\n   Message: " + CXMLLocalText(error.getMessage()).Text();
    ReportStorageProblem(report);
    // True lets the parser carry on, so one run can report several errors of the same document.
    return !fatal;
}
