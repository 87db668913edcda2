/*
 * Raises the page's modified flag before listeners get the signal.
 */
#include "dialogs/preferences/CFLPreferencePage.h"

void CFLPreferencePage::MarkModified()
{
    modified_ = true;
    emit Modified();
}
