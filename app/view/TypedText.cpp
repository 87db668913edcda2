/*
 * Asks the controller's view proxy whether the in-place editor shows, and ends the text edit only
 * then; no proxy counts as closed.
 */
#include "app/view/TypedText.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"

bool TypedText::IsOpen(const CFLJobController& controller)
{
    const CFLAbstractViewProxy* proxy = controller.GetViewProxy();
    return proxy && proxy->IsTextEditorVisible();
}

void TypedText::Commit(CFLJobController* controller)
{
    if (controller && IsOpen(*controller))
        controller->EndTextEdit();
}
