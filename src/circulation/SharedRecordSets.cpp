/*
 * Wraps the main connection's shared record-set query so each read starts on its first row, with a
 * retrying variant for look-ups and lists.
 */
#include "circulation/SharedRecordSets.h"

#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"

bool QueryInto(int& handle, const std::string& statement)
{
    if (!platform::QueryIntoSharedRecordSet(MainConnection(), handle, statement))
        return false;
    // This positions the handle on the first row, so FieldText can read it right away.
    MainConnection().First(handle);
    return true;
}

bool ReadInto(int& handle, const std::string& statement)
{
    return ReadWhileOperatorRetries(MainConnection(),
                                    [&] { return QueryInto(handle, statement); });
}

std::string FieldText(int handle, const std::string& column)
{
    return MainConnection().Read(handle, column).AsText();
}

std::string FieldText(int handle, int position)
{
    return MainConnection().Read(handle, position).AsText();
}
