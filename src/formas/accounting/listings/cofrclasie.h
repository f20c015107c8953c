#pragma once
// The entry-types listing (option 0010313): every row of cotipasien by code, printed with
// coreclasie after the print right. The layout reads vpbc_mesconta0104, the current
// accounting month. A failed read says the same as an empty table.
#include "NoteListingScreen.h"

class cofrclasie : public NoteListingScreen {
    Q_OBJECT
public:
    static inline const QString kCursor = QStringLiteral("CurAsient_0104");
    static inline const QString kOption = QStringLiteral("0010313");

    explicit cofrclasie(QWidget* parent = nullptr);
    bool print() override;

protected:
    bool init() override;
};
