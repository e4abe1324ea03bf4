// Benchmark (not a test): reads the book list of the main window cell by cell through the
// external-database object, and looks copies up by barcode, on a large library file made by
// tools/generate-large-library. run-benchmark.sh beside this file times the sqlite3 shell on
// the same query and passes its time here, so that one run prints both and their ratio.
//
//     database_benchmark.exe <library file> [sqlite3 shell seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"

namespace {

const char* const kBookList =
    "select id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],"
    "[入库日期],[备注]  from [书刊库] order by [书刊编码],[书刊名称],[书刊条码]";

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole list read as the list view fills itself: every cell by position, as text.
double ReadBookList(platform::ExternalDatabase& db, long& rows, std::size_t& bytes)
{
    auto start = std::chrono::steady_clock::now();
    int set = 0;
    rows = 0;
    bytes = 0;
    if (!db.Query(kBookList, set)) return -1;
    for (db.First(set); !db.End(set); db.Next(set), ++rows)
        for (int field = 1; field <= 11; ++field) bytes += db.Read(set, field).AsText().size();
    db.CloseRecordSet(set);
    return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: database_benchmark <library file> [shell seconds]\n");
        return 2;
    }
    platform::ExternalDatabase db;
    if (!db.Open(argv[1], platform::kDefaultDatabasePassword)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    long rows = 0;
    std::size_t bytes = 0;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        double seconds = ReadBookList(db, rows, bytes);
        if (seconds < 0) {
            std::fprintf(stderr, "the book list could not be read\n");
            return 1;
        }
        best = seconds < best ? seconds : best;
        std::printf("book list through the object, run %d: %.3f s (%ld rows, %zu bytes of text)\n",
                    run + 1, seconds, rows, bytes);
    }
    if (argc > 2) {
        double shell = std::atof(argv[2]);
        std::printf("book list in the sqlite3 shell (best of 3): %.3f s\n", shell);
        std::printf("ratio object / shell: %.2f (target <= 2)\n", best / shell);
    }

    const int lookUps = 2000;
    auto start = std::chrono::steady_clock::now();
    long found = 0;
    for (int i = 0; i < lookUps; ++i) {
        char barcode[16];
        std::snprintf(barcode, sizeof barcode, "B%07d", 1 + (i * 7919) % 100000);
        int set = 0;
        found += db.Query(std::string("select * from [书刊库] where [书刊条码] like'") + barcode + "'",
                          set) &&
                 !db.End(set) && db.Read(set, "书刊条码").AsText() == barcode;
        db.CloseRecordSet(set);
    }
    std::printf("look-up by barcode: %.3f ms each (%ld of %d found)\n",
                SecondsSince(start) * 1000 / lookUps, found, lookUps);
    return 0;
}
