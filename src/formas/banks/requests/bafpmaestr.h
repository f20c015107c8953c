#pragma once
// The master-kind picker of the payment-request screen's link box: the list combonucleos
// ("A" members, "R" employees, "C" suppliers, "D" discount clients, "T" all of them) and
// the accept and cancel buttons. After it closes, continuar says whether the user
// accepted; the caller reads the kind and then releases the picker.
#include <QDialog>
#include <optional>

class QComboBox;

class bafpmaestr : public QDialog {
    Q_OBJECT
public:
    explicit bafpmaestr(QWidget* parent = nullptr);

    bool continuar = false;
    // The kind chosen: "A", "R", "C", "D" or "T".
    QString value() const;
    QComboBox* combonucleos() const { return m_list; }

    // Opens the picker modally: the kind accepted, nothing on cancel.
    static std::optional<QString> choose(QWidget* parent);

private:
    QComboBox* m_list;
};
