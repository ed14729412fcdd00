// Prints every cell of the table records' table with its outcome and reason: the text of
// docs/table_records.md, which tst_table_listing holds to the table.
//   table_records_listing > docs/table_records.md
#include "game_controller/table_records.h"

#include <cstdio>

int main()
{
    return std::fputs(TableRecords::listing().toUtf8().constData(), stdout) < 0 ? 1 : 0;
}
