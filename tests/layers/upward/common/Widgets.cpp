// Widget headers in every spelling; the Gui ones are allowed.
#include <QtWidgets>
#include <QFileDialog>
#include "QWidget"
#include <QtWidgets/QLabel>
#include <qpushbutton.h>
#include <QImage>
#include <QtGui/QAction>
