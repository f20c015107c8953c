#pragma once
// The entry search of the journal-entry editor: every entry of any status, looked for by
// type, number, date, description or status.
#include "EntryKeySearch.h"

class cofpbusasi : public EntryKeySearch {
    Q_OBJECT
public:
    explicit cofpbusasi(QWidget* editor);
};
