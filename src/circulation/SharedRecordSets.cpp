#include "circulation/SharedRecordSets.h"

#include "store/Connections.h"

void QueryInto(int& handle, const std::string& statement)
{
    platform::QueryIntoSharedRecordSet(MainConnection(), handle, statement);
    MainConnection().First(handle);
}

std::string FieldText(int handle, const std::string& column)
{
    return MainConnection().Read(handle, column).AsText();
}

std::string FieldText(int handle, int position)
{
    return MainConnection().Read(handle, position).AsText();
}
