#pragma once
// Credit levels, which are also the groups of credit analysts: the catalogue screen of
// crcodorgan on cmgmantenimie. Every level of an installation has one kind, amounts or
// percentages of the available credit (cmanejapor): the first level of an empty table
// chooses it, later levels take it, and a table holding both kinds keeps the screen from
// opening. A level with analysts (cranalista) cannot be deleted.
//
// Controls (objectName: column):
//   txtccodigorga        ccodigorga, 2, padded with "0" when left
//   txtcdetaorgan        cdetaorgan, 40
//   txtnmontomini        nmontomini   txtnmontomaxi  nmontomaxi (labels and masks by kind)
//   chkmanejaporcentaje  cmanejapor   chkcmanejacta  cmanejacta (opens txtnconseacta)
//   txtnconseacta        nconseacta   chkcexcedepla  cexcedepla
//   txtdfechacrea, txtdfechamodi  the dates, never editable
#include "clases/forms/CatalogueScreen.h"

class crfpnivcre : public CatalogueScreen {
    Q_OBJECT
public:
    explicit crfpnivcre(QWidget* parent = nullptr);

    // The table's kind as last shown: "N" no level, "P" percentages, "M" amounts.
    QString tiponivel = QStringLiteral("N");

    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

protected:
    bool load() override;
    bool moreSaveChecks() override;

private:
    // Labels (and, unless only the labels change, masks) of the two range boxes.
    enum class RangeForm { Amounts, AmountsUnticked, Percentages };
    void showRange(RangeForm form, bool masks = true);
    void minutesChanged();
};
