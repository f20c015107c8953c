#pragma once
// The numbered account-statement formats an installation offers, in the order of the
// member parameters' format list. An item's number is what asparamete.crepestcta stores
// and the statement reads; it is the item's position in the list except for the three
// last items (51, 53 and 54, whatever their position) and the special item of client
// 0103 (position 45, number 46). Numbers are unique within one installation's list, so an
// item is found by its number both ways.
#include "services/Installation.h"

#include <QString>
#include <vector>

struct StatementFormat {
    QString text;
    int number = 0;
};

std::vector<StatementFormat> statementFormats(const Installation& in);
// The 1-based position of the item that stores `number`; 0 when the list has none.
int statementFormatPosition(const std::vector<StatementFormat>& list, int number);
