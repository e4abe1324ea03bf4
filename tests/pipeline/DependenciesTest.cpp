// Each cross-built dependency is linked into the test program and does real work.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <sqlite3.h>
#include <unzip.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// A folder of this test's own, so parallel test processes never share files.
std::filesystem::path OwnFolder()
{
    // Naming the folder by process id keeps test processes that run at once apart;
    // create_directories also accepts a folder that is already there, as when an earlier process
    // had the same id.
    auto folder = std::filesystem::temp_directory_path() /
                  ("quillane-deps-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Returns the whole uncompressed content of ENTRY, or "<no archive>" or "<no entry>", so that a
// failed comparison shows which step failed.
std::string ReadZipEntry(const std::string& archive, const std::string& entry)
{
    unzFile zip = unzOpen(archive.c_str());
    if (!zip)
        return "<no archive>";
    std::string data = "<no entry>";
    // The 1 asks for a case-sensitive match of the entry's name, and the entry is read only when
    // it is both found and opened.
    if (unzLocateFile(zip, entry.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        data.clear();
        char buffer[4096];
        int n;
        // unzReadCurrentFile gives the bytes read, 0 at the end and a negative code on an error,
        // so an error also ends the loop, keeping what was read so far.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

}  // namespace

TEST(Dependencies, SqliteRunsStatementsInMemory)
{
    sqlite3* db = nullptr;
    // ":memory:" keeps the database in this connection alone, so the test makes no file.
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "create table t(x integer); insert into t values (20), (22);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select sum(x) from t", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // 20 + 22 = 42 shows that both inserted rows were read by the sum.
    EXPECT_EQ(sqlite3_column_int(statement, 0), 42);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(Dependencies, MinizipWritesAndReadsBackAnArchive)
{
    const std::string archive = (OwnFolder() / "backup.zip").string();
    // 5000 bytes of one letter are far more than the reading buffer of 4096 and compress well, so
    // the check reads the deflated entry back in more than one read.
    const std::string content(5000, 'q');
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(zip, "Library.mdb", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), (unsigned)content.size()), ZIP_OK);
    zipCloseFileInZip(zip);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    EXPECT_EQ(ReadZipEntry(archive, "Library.mdb"), content);
}

TEST(Dependencies, LibpngDecodesAPictureItWrote)
{
    const int width = 3, height = 2;
    std::vector<unsigned char> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255,
                                         9, 8, 7, 6, 5, 4, 3, 2, 1};
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer the call only stores the needed size; a row stride of 0 means packed rows of
    // 3 * 3 = 9 bytes.
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<unsigned char> encoded(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0,
                                          nullptr));

    png_image decoded = {};
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, encoded.data(), size));
    // The format is set after the header is read so that finish_read gives 8-bit RGB;
    // PNG_IMAGE_SIZE is then 3 * 2 * 3 = 18 bytes, the size of pixels.
    decoded.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(decoded));
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(decoded.width, 3u);
    EXPECT_EQ(decoded.height, 2u);
    EXPECT_EQ(back, pixels);
}

TEST(Dependencies, LibjpegDecodesAPictureItWrote)
{
    const int width = 16, height = 8;
    // One flat grey of 200 over two 8-pixel blocks keeps JPEG's loss to a few levels, which the
    // check of row[0] allows (within 3).
    std::vector<unsigned char> pixels(width * height * 3, 200);

    jpeg_compress_struct compress = {};
    jpeg_error_mgr errors = {};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    // jpeg_mem_dest allocates the output buffer and sets encoded and encodedSize once compression
    // finishes; it is released with free at the end.
    jpeg_mem_dest(&compress, &encoded, &encodedSize);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        // Each row is width * 3 = 48 bytes, so row n starts at byte 48 n.
        JSAMPROW row = &pixels[compress.next_scanline * width * 3];
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    ASSERT_GT(encodedSize, 0u);

    jpeg_decompress_struct decompress = {};
    decompress.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, encoded, encodedSize);
    ASSERT_EQ(jpeg_read_header(&decompress, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&decompress);
    // One row buffer takes every scanline in turn, so after the loop it holds the last row.
    std::vector<unsigned char> row(decompress.output_width * decompress.output_components);
    JSAMPROW rowPointer = row.data();
    int rows = 0;
    while (decompress.output_scanline < decompress.output_height) {
        jpeg_read_scanlines(&decompress, &rowPointer, 1);
        ++rows;
    }
    EXPECT_EQ(decompress.output_width, (unsigned)width);
    EXPECT_EQ(rows, height);
    EXPECT_NEAR(row[0], 200, 3);
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    free(encoded);
}

TEST(Dependencies, LibxlsxwriterWritesAWorkbook)
{
    const std::string path = (OwnFolder() / "list.xlsx").string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, (const char*)u8"书刊名称", nullptr);
    worksheet_write_number(sheet, 1, 0, 42, nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    // A workbook is a zip archive: text goes to the shared strings part and numbers into the sheet
    // as <v>42</v>, so both are read back through ReadZipEntry.
    const std::string strings = ReadZipEntry(path, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find((const char*)u8"书刊名称"), std::string::npos) << strings;
    EXPECT_NE(ReadZipEntry(path, "xl/worksheets/sheet1.xml").find("<v>42</v>"), std::string::npos);
}
