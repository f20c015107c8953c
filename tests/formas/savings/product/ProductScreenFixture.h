#pragma once
// The fixture of the product screen's tests: the product catalogue's builders with the
// option of dcfpdeducc (0402003) open for a user with every right on it.
#include "formas/savings/ProductsTestSupport.h"

#include "formas/savings/product/ProductColumnList.h"

class ProductScreenTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openOption("0402003", "dcfpdeducc", "Productos de Ahorro y Aportes");
    }
    // This database's probes with a given client code.
    static ProductColumnList listFor(const QString& client) {
        Installation in = Installation::current();
        in.clientCode = client;
        return ProductColumnList::build(in, false);
    }
    void setClient(const QString& code) { globalsForUpdate().velnor.pcodigocliente = code; }
    int count(const QString& sql, const Params& params = {}) {
        Cursor c;
        EXPECT_TRUE(conn().exec(sql, params, &c)) << conn().lastError().toStdString();
        return c.isEmpty() ? -1 : int(c.value(0, 0).toInt());
    }
};
