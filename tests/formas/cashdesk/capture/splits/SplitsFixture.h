#pragma once
// The splits' reads on both engines: the member lists' fixture (member "100", scripted
// message boxes, a private error log) with its forwarding connection failing the
// statements a test names.
#include "../../lists/ListsFixture.h"

class SplitsFixture : public ListsFixture {
protected:
    Connection& failingOn(const char* pattern) {
        failing->failing = QRegularExpression(QString::fromLatin1(pattern));
        return *failing;
    }
};
