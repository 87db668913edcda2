/*
 * Logs each problem the serialiser raises and remembers errors for HadError, which CXMLWriter
 * checks before it accepts the serialised bytes.
 */
#include "storage/xml/CXMLWriterErrorHandler.h"

#include "storage/StorageLog.h"
#include "storage/xml/CXMLLocalText.h"

#include <xercesc/dom/DOMError.hpp>

#include <string>

bool CXMLWriterErrorHandler::handleError(const xercesc::DOMError& error)
{
    std::string report;
    switch (error.getSeverity()) {
    case xercesc::DOMError::DOM_SEVERITY_WARNING:
        report = "Warning Message: ";
        break;
    case xercesc::DOMError::DOM_SEVERITY_ERROR:
        report = "Error Message: ";
        hadError_ = true;
        break;
    // Any severity other than warning and error is treated as fatal.
    default:
        report = "Fatal Message: ";
        hadError_ = true;
        break;
    }
    ReportStorageProblem(report + CXMLLocalText(error.getMessage()).Text());
    return true;
}
