#pragma once
// The relatives and beneficiaries of the member left in vpbc_codiaso, as a column-choice
// listing (layout asrefamibe). For client 0285 it also writes the special beneficiaries
// report: one type of beneficiary within an age range, to a workbook. It names members:
// the print right is asked on its option.
#include "clases/print/ColumnChoiceScreen.h"

class QLabel;
class QSpinBox;
class checkboxqx;
class cmbingrsql;

class asfrfamibe : public ColumnChoiceScreen {
    Q_OBJECT
public:
    explicit asfrfamibe(QWidget* parent = nullptr);
    bool print() override;

    // The message of a screen opened without a member.
    static const QString kNoMember;

    checkboxqx* specialReport() const { return chkExcel; }
    cmbingrsql* types() const { return cmbtipofamiliar; }
    QSpinBox* lowestAge() const { return spnedad1; }
    QSpinBox* highestAge() const { return spnedad2; }

protected:
    bool load() override;

private:
    void showSpecialControls();
    bool runSpecialReport();

    QString m_member;
    bool m_special = false;   // client 0285
    checkboxqx* chkExcel;
    QLabel* lblTipo;
    cmbingrsql* cmbtipofamiliar;
    QLabel* lblDe;
    QSpinBox* spnedad1;
    QLabel* lblA;
    QSpinBox* spnedad2;
    QLabel* lblAnos;
};
