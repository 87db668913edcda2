#pragma once

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMImplementation;
XERCES_CPP_NAMESPACE_END

// The XML library (Xerces-C), initialised on first use, once per process,
// from any thread. It stays initialised until the process ends: the readers
// and writers of the photo library's loader threads may run at any time, so
// no one terminates it underneath them.
class XMLLibrary {
public:
    // False when the library could not be initialised (reported once).
    static bool Initialise();
    // The DOM implementation with load and save ("LS"); null when the library
    // cannot be initialised.
    static xercesc::DOMImplementation* LoadSaveImplementation();
};
