#pragma once

#include <xercesc/dom/DOMErrorHandler.hpp>

// The serialiser's error handler: reports each problem to the storage log
// ("Warning Message: ", "Error Message: " or "Fatal Message: " and the text)
// and lets the serialisation go on. An error or a fatal error is remembered,
// so that the writer does not put a damaged file in the old one's place.
class CXMLWriterErrorHandler : public xercesc::DOMErrorHandler {
public:
    CXMLWriterErrorHandler() = default;

    bool handleError(const xercesc::DOMError& error) override;

    bool HadError() const { return hadError_; }

private:
    bool hadError_ = false;
};
