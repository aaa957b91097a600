#pragma once

#include <QAccessibleWidget>

namespace Wisplet {

/*! How screen readers see the suggest bulb: a button named by the window's
    accessible name ("Suggestion") whose press action does what a click on
    the picture does. */
class SuggestAccessible : public QAccessibleWidget
{
public:
    explicit SuggestAccessible(QWidget *bulb);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    /*! Registers the interface for frmSuggest windows; once per process. */
    static void install();
};

} // namespace Wisplet
