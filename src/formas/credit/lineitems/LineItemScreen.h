#pragma once
// What the six screens that attach catalogue items to a credit line share: a two-list
// screen (frmderechos) over the credit lines, set from one row of LineItemSettings, with
// the captions of the line's boxes and lists, the search of the lines and the screen's
// own print. The screens never create, change or delete a line, so new and delete are
// not offered: a save replaces only the line's rows of the detail table.
#include "LineItemSettings.h"

#include "clases/forms/frmderechos.h"

class LineItemScreen : public frmderechos {
    Q_OBJECT
public:
    explicit LineItemScreen(const credit::lineitems::LineItemSettings& settings, QWidget* parent = nullptr);

    const credit::lineitems::LineItemSettings& settings() const { return m_settings; }
    // The code of the line shown, without surrounding blanks; empty when none.
    QString lineCode() const;
    // The description of an item of the right list as it shows it, without surrounding
    // blanks, whatever the order of the list.
    QString assignedDescription(const QString& code) const;

    void onSearch() override;
    void onPrint() override;

private:
    credit::lineitems::LineItemSettings m_settings;
};
