#!/usr/bin/env python3
"""Makes a large library file for benchmarks: a copy of the delivered Library.mdb filled with
generated copies, readers and loans (by default 100,000, 50,000 and 200,000).

    generate-large-library.py --base build/bin/Library.mdb --output large/Library.mdb
                              [--copies N] [--readers N] [--loans N] [--seed N]

Rows are written as the external-database object writes them: UTF-8 texts, dates as
'YYYY-MM-DD'. Copies have the barcodes B0000001, B0000002, ...; readers the card codes
R0000001, ...; the same seed gives the same file.
"""
import argparse
import datetime
import os
import random
import shutil
import sqlite3

TITLE_CHARACTERS = ("红楼梦西游记水浒传三国演义围城平凡的世界活着边城骆驼祥子家春秋雷雨"
                    "茶馆呐喊彷徨朝花夕拾子夜白鹿原长恨歌文化苦旅额尔古纳河右岸穆斯林的葬礼")
SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾萧田董袁潘于蒋蔡余杜叶程"
GIVEN = "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉兰萍红建华文"
TYPES = ["未分类", "小说", "历史", "科普", "诗歌", "工具书"]
CATEGORIES = ["普通读者", "普通读者", "普通读者", "高级读者", "管理员"]


def day(start, offset):
    return (start + datetime.timedelta(days=offset)).isoformat()


def generate(base, output, copies, readers, loans, seed):
    rng = random.Random(seed)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    shutil.copyfile(base, output)
    db = sqlite3.connect(output)
    start = datetime.date(2010, 1, 1)
    titles = ["".join(rng.sample(TITLE_CHARACTERS, rng.randint(2, 7))) for _ in range(copies // 4)]
    db.executemany(
        "insert into 书刊库 (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
        "入库日期,备注,书刊定价,出版单位,出版地区,出版日期,ISBN,出版版次,书刊语言,馆藏类型,被借次数)"
        " values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        ((f"I{rng.randint(10, 99)}-{n:06d}", rng.choice(titles),
          "".join(rng.choice("ABCDEFGHJKLMNPQRSTWXYZ") for _ in range(4)), f"B{n:07d}",
          rng.choice(TYPES), rng.choice(SURNAMES) + rng.choice(GIVEN),
          f"{rng.choice('ABCDEF')}-{rng.randint(1, 30)}",
          rng.choices(["在库", "出借", "丢失"], [80, 18, 2])[0], day(start, rng.randint(0, 3000)),
          "图书完好！", round(rng.uniform(5, 120), 2), "人民文学出版社", "北京", "2010/10",
          f"978702{rng.randint(1000000, 9999999)}", "第一版", "简体中文", "普通",
          rng.randint(0, 40)) for n in range(1, copies + 1)))
    db.executemany(
        "insert into 读者库 (证卡编码,姓名,输入码,性别,班级,读者类别,借书次数,未还本数,所在书室,"
        "移动电话,备注) values (?,?,?,?,?,?,?,?,?,?,?)",
        ((f"R{n:07d}", rng.choice(SURNAMES) + rng.choice(GIVEN) + rng.choice(GIVEN), "ZS",
          rng.choice("男女"), f"高{rng.choice('一二三')}({rng.randint(1, 12)})班",
          rng.choice(CATEGORIES), rng.randint(0, 50), rng.randint(0, 3), "一号书室",
          f"138{rng.randint(10000000, 99999999)}", "") for n in range(1, readers + 1)))

    def loan(n):
        borrowed = rng.randint(0, 3000)
        returned = rng.random() < 0.8
        return (f"R{rng.randint(1, readers):07d}", rng.choice(SURNAMES) + rng.choice(GIVEN),
                f"I24-{rng.randint(1, copies):06d}", rng.choice(titles),
                f"B{rng.randint(1, copies):07d}", day(start, borrowed), day(start, borrowed + 30),
                day(start, borrowed + rng.randint(1, 40)) if returned else None,
                "已还" if returned else "未还", "超级管理员", "超级管理员" if returned else None,
                "", rng.randint(0, 2))

    db.executemany(
        "insert into 借还表 (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
        "还否,借书操作员,还书操作员,备注,续借次数) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        (loan(n) for n in range(loans)))
    db.commit()
    db.execute("analyze")
    db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--copies", type=int, default=100000)
    parser.add_argument("--readers", type=int, default=50000)
    parser.add_argument("--loans", type=int, default=200000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    generate(args.base, args.output, args.copies, args.readers, args.loans, args.seed)


if __name__ == "__main__":
    main()
