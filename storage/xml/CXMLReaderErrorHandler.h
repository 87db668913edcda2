#pragma once

#include <xercesc/dom/DOMErrorHandler.hpp>

// The parser's error handler. Warnings are ignored; errors and fatal errors
// set the had-error flag and are reported to the storage log as
//   Error at file "<file>", line <l>, column <c>
//      Message: <text>
// ("Fatal Error at file" for fatal ones). A fatal error stops the parse.
class CXMLReaderErrorHandler : public xercesc::DOMErrorHandler {
public:
    CXMLReaderErrorHandler() = default;

    bool handleError(const xercesc::DOMError& error) override;

    bool HadError() const { return hadError_; }
    void resetErrors() { hadError_ = false; }

private:
    bool hadError_ = false;
};
