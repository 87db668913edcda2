#pragma once

#include "library/database/CFLXMLImageInfoWriter.h"

// Writes the image information file of a folder database (version "2.01"):
// absolute names as they are (those the file cannot hold in the form of
// HeldFolderPath), and the number of image files the folder held.
class CFLXMLFolderImageInfoWriter : public CFLXMLImageInfoWriter {
public:
    using CFLXMLImageInfoWriter::CFLXMLImageInfoWriter;

    void SetNumOfSrcImgFiles(int count) { numOfSrcImgFiles_ = count; }

protected:
    Attributes MakeRootAttributes() const override;
    std::string MakeStoredPath(const std::string& name) const override;

private:
    int numOfSrcImgFiles_ = 0;
};
