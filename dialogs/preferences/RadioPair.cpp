/*
 * Creates two radio buttons under one group box. Qt makes radio buttons with the same parent
 * exclude each other, so Select only has to check one of them.
 */
#include "dialogs/preferences/RadioPair.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* NewRadio(const RadioPair::Choice& choice, QGroupBox* group)
{
    auto* radio = new QRadioButton(choice.text, group);
    radio->setObjectName(QString::number(choice.id));
    return radio;
}

}  // namespace

RadioPair::RadioPair(QWidget* page, const QString& title, const Choice& first, const Choice& second)
    : group_(new QGroupBox(title, page))
    , first_(NewRadio(first, group_))
    , second_(NewRadio(second, group_))
{
    auto* layout = new QVBoxLayout(group_);
    layout->addWidget(first_);
    layout->addWidget(second_);
}

bool RadioPair::IsFirstChecked() const { return first_->isChecked(); }

void RadioPair::Select(bool first) const { (first ? first_ : second_)->setChecked(true); }

void RadioPair::OnClick(QWidget* receiver, const std::function<void()>& handler) const
{
    // clicked is not sent by setChecked, so Select runs no handler. The connection ends with
    // `receiver`, whose members the handler may therefore use.
    for (QRadioButton* radio : {first_, second_})
        QObject::connect(radio, &QRadioButton::clicked, receiver, handler);
}
