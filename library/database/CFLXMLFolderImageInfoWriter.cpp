/*
 * Overrides the two parts special to a folder database's file: its root also carries the image
 * file count, 0 until SetNumOfSrcImgFiles is called, and names pass through
 * HeldFolderPath::ToStored.
 */
#include "library/database/CFLXMLFolderImageInfoWriter.h"

#include "library/database/HeldFolderPath.h"

CFLXMLFolderImageInfoWriter::Attributes CFLXMLFolderImageInfoWriter::MakeRootAttributes() const
{
    return {{"corp", "Orbeck Corp"},
            {"version", "2.01"},
            {"sortCondition", std::to_string(GetSortCondition())},
            {"numOfSrcImgFiles", std::to_string(numOfSrcImgFiles_)}};
}

std::string CFLXMLFolderImageInfoWriter::MakeStoredPath(const std::string& name) const
{
    return HeldFolderPath::ToStored(name);
}
