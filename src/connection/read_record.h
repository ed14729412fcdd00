#pragma once
// Reading the record of a nested message once its class id has picked the record's type.

#include "protocol/styx.h"

template<class Record>
Record read_record(styx_istream& in)
{
    Record record;
    in >> record;
    return record;
}
