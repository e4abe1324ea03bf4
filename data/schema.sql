-- The tables of Library.mdb, built by tools/make-library-database.py.
--
-- The indexes named 书刊列表, 读者列表 and 借还列表 list the ordered columns of the main list's
-- modes, the id (for rows alike in those) and the column of their icons, so that a list reads
-- its rows in order from them; the
-- partial indexes *_非ASCII hold the code texts beyond ASCII (normally none), which tells the
-- object that such a column orders alike in NOCASE and in GBK order (OrderedRead.h); those of
-- 入库日期, 被借次数 and 借书次数 serve the panel's new-books count and the rankings. The
-- object creates any of these that a file lacks when it opens it (ListIndexes.cpp).
--
-- Types as the external-database object reads them: TEXT (compared without regard to ASCII
-- letter case, COLLATE NOCASE), INTEGER, REAL, YESNO (1 or 0), DATE (stored as the text
-- 'YYYY-MM-DD') and BLOB (picture bytes). As in Jet, a number, yes/no or date column refuses
-- a value that is not one (the CHECK constraints); a numeric text such as '30' is taken as
-- the number by the column's type. Counters default to 0, never to empty, because the
-- program changes them by arithmetic in its statements.

-- The salted hash of the database password (see src/platform/database/DatabasePassword.h).
CREATE TABLE 数据库口令 (
    口令散列 TEXT NOT NULL
);

CREATE TABLE 用户库 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    用户名 TEXT COLLATE NOCASE,
    用户密码 TEXT COLLATE NOCASE,
    问题 TEXT COLLATE NOCASE,
    答案 TEXT COLLATE NOCASE,
    图片 BLOB,
    记住账号 TEXT COLLATE NOCASE,
    记住密码 TEXT COLLATE NOCASE,
    临时密码 TEXT COLLATE NOCASE
);
CREATE INDEX 用户库_用户名 ON 用户库 (用户名);

CREATE TABLE 内置验证码库 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    验证码图片 BLOB,
    验证码文字 TEXT COLLATE NOCASE
);

CREATE TABLE 读者库 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    证卡编码 TEXT COLLATE NOCASE,
    姓名 TEXT COLLATE NOCASE,
    输入码 TEXT COLLATE NOCASE,
    性别 TEXT COLLATE NOCASE,
    班级 TEXT COLLATE NOCASE,
    读者类别 TEXT COLLATE NOCASE,
    借书次数 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(借书次数) = 'integer'),
    未还本数 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(未还本数) = 'integer'),
    所在书室 TEXT COLLATE NOCASE,
    工作电话 TEXT COLLATE NOCASE,
    移动电话 TEXT COLLATE NOCASE,
    电子邮箱 TEXT COLLATE NOCASE,
    联系地址 TEXT COLLATE NOCASE,
    备注 TEXT COLLATE NOCASE,
    图片 BLOB
);
CREATE INDEX 读者库_证卡编码 ON 读者库 (证卡编码);
CREATE INDEX 读者库_姓名 ON 读者库 (姓名);
CREATE INDEX 读者库_读者类别 ON 读者库 (读者类别);
CREATE INDEX 读者库_读者列表 ON 读者库 (证卡编码, id, 读者类别);
CREATE INDEX 读者库_借书次数 ON 读者库 (借书次数);
CREATE INDEX 读者库_证卡编码_非ASCII ON 读者库 (证卡编码)
    WHERE length(CAST(证卡编码 AS BLOB)) > length(证卡编码);

CREATE TABLE 读者类别 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    组名 TEXT COLLATE NOCASE,
    可借天数 INTEGER CHECK (可借天数 IS NULL OR typeof(可借天数) = 'integer'),
    可续借次数 INTEGER CHECK (可续借次数 IS NULL OR typeof(可续借次数) = 'integer')
);
CREATE INDEX 读者类别_组名 ON 读者类别 (组名);

CREATE TABLE 书刊库 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    书刊编码 TEXT COLLATE NOCASE,
    书刊名称 TEXT COLLATE NOCASE,
    输入码 TEXT COLLATE NOCASE,
    书刊条码 TEXT COLLATE NOCASE,
    书刊类别 TEXT COLLATE NOCASE,
    书刊作者 TEXT COLLATE NOCASE,
    书架位置 TEXT COLLATE NOCASE,
    状态 TEXT COLLATE NOCASE DEFAULT '在库',
    入库日期 DATE CHECK (入库日期 IS NULL OR date(入库日期) IS 入库日期),
    备注 TEXT COLLATE NOCASE,
    书刊定价 REAL CHECK (书刊定价 IS NULL OR typeof(书刊定价) = 'real'),
    出版单位 TEXT COLLATE NOCASE,
    出版地区 TEXT COLLATE NOCASE,
    出版日期 TEXT COLLATE NOCASE,
    ISBN TEXT COLLATE NOCASE,
    出版版次 TEXT COLLATE NOCASE,
    书刊语言 TEXT COLLATE NOCASE,
    馆藏类型 TEXT COLLATE NOCASE,
    被借次数 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(被借次数) = 'integer')
);
CREATE INDEX 书刊库_书刊条码 ON 书刊库 (书刊条码);
CREATE INDEX 书刊库_ISBN ON 书刊库 (ISBN);
CREATE INDEX 书刊库_书刊名称 ON 书刊库 (书刊名称);
CREATE INDEX 书刊库_书刊类别 ON 书刊库 (书刊类别);
CREATE INDEX 书刊库_状态 ON 书刊库 (状态);
CREATE INDEX 书刊库_书刊列表 ON 书刊库 (书刊编码, 书刊名称, 书刊条码, id, 状态);
CREATE INDEX 书刊库_入库日期 ON 书刊库 (入库日期);
CREATE INDEX 书刊库_被借次数 ON 书刊库 (被借次数);
CREATE INDEX 书刊库_书刊编码_非ASCII ON 书刊库 (书刊编码)
    WHERE length(CAST(书刊编码 AS BLOB)) > length(书刊编码);
CREATE INDEX 书刊库_书刊条码_非ASCII ON 书刊库 (书刊条码)
    WHERE length(CAST(书刊条码 AS BLOB)) > length(书刊条码);

CREATE TABLE 书刊类别 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    编码 TEXT COLLATE NOCASE,
    类型 TEXT COLLATE NOCASE
);
CREATE INDEX 书刊类别_编码 ON 书刊类别 (编码);

CREATE TABLE 借还表 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    证卡编码 TEXT COLLATE NOCASE,
    姓名 TEXT COLLATE NOCASE,
    书刊编码 TEXT COLLATE NOCASE,
    书刊名称 TEXT COLLATE NOCASE,
    书刊条码 TEXT COLLATE NOCASE,
    借书日期 DATE CHECK (借书日期 IS NULL OR date(借书日期) IS 借书日期),
    应还日期 DATE CHECK (应还日期 IS NULL OR date(应还日期) IS 应还日期),
    还书日期 DATE CHECK (还书日期 IS NULL OR date(还书日期) IS 还书日期),
    还否 TEXT COLLATE NOCASE DEFAULT '未还',
    借书操作员 TEXT COLLATE NOCASE,
    还书操作员 TEXT COLLATE NOCASE,
    借书备注 TEXT COLLATE NOCASE,
    备注 TEXT COLLATE NOCASE,
    续借次数 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(续借次数) = 'integer')
);
CREATE INDEX 借还表_证卡编码 ON 借还表 (证卡编码);
CREATE INDEX 借还表_书刊条码 ON 借还表 (书刊条码);
CREATE INDEX 借还表_还否_应还日期 ON 借还表 (还否, 应还日期);
CREATE INDEX 借还表_借书日期 ON 借还表 (借书日期);
CREATE INDEX 借还表_借还列表 ON 借还表 (还否, 应还日期, 借书日期, 书刊条码, 证卡编码);
CREATE INDEX 借还表_书刊条码_非ASCII ON 借还表 (书刊条码)
    WHERE length(CAST(书刊条码 AS BLOB)) > length(书刊条码);
CREATE INDEX 借还表_证卡编码_非ASCII ON 借还表 (证卡编码)
    WHERE length(CAST(证卡编码 AS BLOB)) > length(证卡编码);
CREATE INDEX 借还表_书刊编码_非ASCII ON 借还表 (书刊编码)
    WHERE length(CAST(书刊编码 AS BLOB)) > length(书刊编码);

CREATE TABLE 窗口设置 (
    标题 TEXT COLLATE NOCASE,
    列宽 INTEGER CHECK (列宽 IS NULL OR typeof(列宽) = 'integer'),
    对齐 INTEGER CHECK (对齐 IS NULL OR typeof(对齐) = 'integer'),
    图片索引 INTEGER CHECK (图片索引 IS NULL OR typeof(图片索引) = 'integer'),
    位置 INTEGER CHECK (位置 IS NULL OR typeof(位置) = 'integer'),
    显示否 YESNO NOT NULL DEFAULT 1 CHECK (显示否 IN (0, 1)),
    类型 INTEGER CHECK (类型 IS NULL OR typeof(类型) = 'integer')
);
CREATE INDEX 窗口设置_类型 ON 窗口设置 (类型, 位置);

CREATE TABLE 经文库 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    经文 TEXT COLLATE NOCASE
);
