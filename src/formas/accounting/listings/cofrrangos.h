#pragma once
// The account-ranges listing (option 0010303): every row of corangos in the order of
// corderango, printed with corerangos after the print right. The layout reads
// vpbc_mesconta (the current accounting month), vpccodigo "23", vpcreporte "Reporte de
// Rangos Contables" and vpcempresa, which the screen declares and leaves empty.
#include "NoteListingScreen.h"

class cofrrangos : public NoteListingScreen {
    Q_OBJECT
public:
    static inline const QString kCursor = QStringLiteral("Cur_Rangos");
    static inline const QString kOption = QStringLiteral("0010303");

    explicit cofrrangos(QWidget* parent = nullptr);
    bool print() override;

protected:
    bool init() override;
};
