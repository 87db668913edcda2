#include "app/output/ViewerLibrary.h"

#include <utility>

ViewerLibrary::ViewerLibrary(QString path)
    : path_(std::move(path))
{
}

ViewerLibrary::~ViewerLibrary() = default;

bool ViewerLibrary::Load(QString* failure)
{
    return binding_.Load(path_, failure);
}

int ViewerLibrary::DoModal(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param)
{
    return binding_.Call(records, param) ? 0 : -1;
}
