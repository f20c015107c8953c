#pragma once
// The option group: options numbered from 1 in the order added; value() is the chosen
// option's number, 0 when none is chosen (a state the group can be put back into).
// Options are enabled and disabled one by one.
//
// userChanged() is emitted when the user chooses an option; choices made by code emit
// nothing.
#include <QWidget>

class QBoxLayout;
class QButtonGroup;
class QRadioButton;

class optiongroupqx : public QWidget {
    Q_OBJECT
public:
    explicit optiongroupqx(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    // Adds an option (objectName "Option<n>") and returns it.
    QRadioButton* addOption(const QString& caption);
    int count() const;
    QRadioButton* option(int n) const;  // 1-based; null when there is none

    int value() const;
    // Chooses option n; 0 (or a number with no option) chooses none.
    void setValue(int n);
    void setOptionEnabled(int n, bool enabled);
    bool isOptionEnabled(int n) const;

signals:
    void userChanged();

private:
    QButtonGroup* m_group;
    QBoxLayout* m_layout;
};
