#pragma once
// The screens that give the rows of a products catalogue their ledger accounts
// (defpctatip for the movement types, defpcarcta for the charge types): a catalogue of
// one table whose rows are created and deleted elsewhere, so new and delete are hidden;
// the screen browses, searches, prints and, in a modification, opens only its account
// boxes and their lookups. A tip label under "Tips:" shows the help text of the screen's
// tip key over every label and "00000" over the frame.
#include "clases/forms/CatalogueScreen.h"

#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class txtcuecont;
class txttexcarc;

class LedgerAccountScreen : public CatalogueScreen {
    Q_OBJECT
public:
    // `accounts`: the account fields (their boxes and lookups), in order.
    LedgerAccountScreen(CatalogueSpec spec, QStringList accounts, const QString& tipKey, QWidget* parent = nullptr);

    // The description of a posting account of the chart (cauxiliarc "S") with the code
    // trimmed; nothing when there is no such account or the read failed.
    static std::optional<QString> postingAccount(const QString& code);

    // Enables the screen and shows the row of `key` (the first row after the empty code
    // when `key` is empty).
    void met_ingredatbus(const QString& key);

    void met_actuobjsmod() override;

    // The fields these screens are made of: a text box bound to a column (never editable),
    // an account box with its lookup button (a plain button for a search of the
    // screen's own), and the read-only description box Txtdesccue.
    static Field textField(const char* name, const char* caption, int length, const char* column);
    static Field accountField(const char* name, const char* caption, const char* column, const char* button,
                              bool plainButton);
    static Field descriptionField();

    txtcuecont* accountBox(const QString& name) const;
    QPushButton* lookup(const QString& name) const;
    txttexcarc* descriptionBox() const;
    QLabel* tipLabel() const { return m_tip; }

private:
    QStringList m_accounts;
    QLabel* m_tip = nullptr;
};
