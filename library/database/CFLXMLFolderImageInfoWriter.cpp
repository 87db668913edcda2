#include "library/database/CFLXMLFolderImageInfoWriter.h"

CFLXMLFolderImageInfoWriter::Attributes CFLXMLFolderImageInfoWriter::MakeRootAttributes() const
{
    return {{"corp", "Orbeck Corp"},
            {"version", "2.01"},
            {"sortCondition", std::to_string(GetSortCondition())},
            {"numOfSrcImgFiles", std::to_string(numOfSrcImgFiles_)}};
}
