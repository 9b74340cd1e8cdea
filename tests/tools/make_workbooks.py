#!/usr/bin/env python3
"""Writes the workbook fixtures of the data tests into the folder given as the only argument.

xlsx/claim.xlsx  表1.xlsx whose sheet entry claims 10 GB (ZIP64 sizes); short.xlsx: it claims
              100 bytes; crc.xlsx: its CRC is wrong
xlsx/表1.xlsx  openpyxl; its header and first column rewritten as shared strings (one of them
              rich text with a phonetic run), the rest inline strings; sheets 表1, 其他, 空
xls/表1.xls    xlwt
dates/日期.xls, dates/日期.xlsx   one column of dates, times and date-times in the same formats,
              by xlwt and openpyxl: a date-time in a date-only format keeps its time
utf8/表1.csv, bom/表1.csv, gbk/表1.csv   the same table as CSV (GBK through iconv)
Every file holds the same table 表1, so that one query reads alike on each.
"""
import csv
import datetime
import io
import os
import re
import struct
import subprocess
import sys
import zipfile
import zlib

import openpyxl
import xlwt

HEADER = ["名称", "数量", "日期", "合格", "备注"]
ROWS = [
    ['苹果,"红"', 5, datetime.datetime(2024, 3, 5), True, "第一行\n第二行"],
    ["香蕉", 1, datetime.datetime(2023, 12, 31), False, None],
    ["橙子", 12.5, None, True, "进口"],
]


def csv_text():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(HEADER)
    for row in ROWS:
        cells = []
        for value in row:
            if value is None:
                cells.append("")
            elif isinstance(value, bool):
                cells.append("TRUE" if value else "FALSE")
            elif isinstance(value, datetime.datetime):
                cells.append(f"{value.year}/{value.month}/{value.day}")
            else:
                cells.append(str(value))
        writer.writerow(cells)
    return out.getvalue()


def write_csv(folder):
    text = csv_text()
    for name, data in (("utf8", text.encode("utf-8")), ("bom", b"\xef\xbb\xbf" + text.encode("utf-8"))):
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        with open(os.path.join(folder, name, "表1.csv"), "wb") as f:
            f.write(data)
    os.makedirs(os.path.join(folder, "gbk"), exist_ok=True)
    gbk = subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout
    with open(os.path.join(folder, "gbk", "表1.csv"), "wb") as f:
        f.write(gbk)


def write_xls(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("表1")
    date_style = xlwt.easyxf(num_format_str="YYYY/M/D")
    for c, name in enumerate(HEADER):
        sheet.write(0, c, name)
    for r, row in enumerate(ROWS, start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, datetime.datetime):
                sheet.write(r, c, value, date_style)
            else:
                sheet.write(r, c, value)
    os.makedirs(os.path.join(folder, "xls"), exist_ok=True)
    book.save(os.path.join(folder, "xls", "表1.xls"))


DATES = [
    (datetime.datetime(2024, 3, 5), "yyyy/m/d"),
    (datetime.datetime(2024, 3, 5, 13, 4, 5), "yyyy/m/d"),
    (datetime.datetime(2024, 3, 5, 12, 0), "yyyy/m/d"),
    (datetime.time(13, 4, 5), "h:mm:ss"),
    (datetime.datetime(2024, 3, 5, 13, 4, 5), "yyyy-mm-dd hh:mm:ss"),
    (datetime.datetime(1900, 2, 28), "yyyy/m/d"),
]


def write_dates(folder):
    os.makedirs(os.path.join(folder, "dates"), exist_ok=True)
    xls = xlwt.Workbook(encoding="utf-8")
    sheet = xls.add_sheet("日期")
    for r, (value, number_format) in enumerate(DATES):
        sheet.write(r, 0, value, xlwt.easyxf(num_format_str=number_format))
    xls.save(os.path.join(folder, "dates", "日期.xls"))
    xlsx = openpyxl.Workbook()
    sheet = xlsx.active
    sheet.title = "日期"
    for r, (value, number_format) in enumerate(DATES, start=1):
        sheet.cell(row=r, column=1, value=value).number_format = number_format
    xlsx.save(os.path.join(folder, "dates", "日期.xlsx"))


INLINE = re.compile(r'<c r="([A-Z]+)(\d+)"( s="\d+")? t="inlineStr"><is><t>(.*?)</t></is></c>', re.S)


def to_shared_strings(sheet_xml):
    """Header cells and column A become shared strings; the header's first one rich text."""
    strings = []

    def replace(match):
        column, row, style, text = match.groups()
        if row != "1" and column != "A":
            return match.group(0)
        if row == "1" and column == "A":
            item = ('<si><r><t>' + text[:len(text) // 2] + '</t></r><r><rPr><b/></rPr><t>'
                    + text[len(text) // 2:] + '</t></r><rPh sb="0" eb="1"><t>ming</t></rPh></si>')
        else:
            item = '<si><t>' + text + '</t></si>'
        strings.append(item)
        return f'<c r="{column}{row}"{style or ""} t="s"><v>{len(strings) - 1}</v></c>'

    sheet_xml = INLINE.sub(replace, sheet_xml)
    shared = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/'
              f'spreadsheetml/2006/main" count="{len(strings)}" uniqueCount="{len(strings)}">'
              + "".join(strings) + "</sst>")
    return sheet_xml, shared


def write_xlsx(folder):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "表1"
    sheet.append(HEADER)
    for row in ROWS:
        sheet.append(row)
    for r in range(2, 2 + len(ROWS)):
        sheet.cell(row=r, column=3).number_format = "yyyy/m/d"
    other = book.create_sheet("其他")
    other["B2"] = "值"
    book.create_sheet("空")
    os.makedirs(os.path.join(folder, "xlsx"), exist_ok=True)
    plain = os.path.join(folder, "xlsx", "plain.xlsx")
    book.save(plain)

    source = zipfile.ZipFile(plain)
    path = os.path.join(folder, "xlsx", "表1.xlsx")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "xl/worksheets/sheet1.xml":
                sheet_xml, shared = to_shared_strings(data.decode("utf-8"))
                data = sheet_xml.encode("utf-8")
                target.writestr("xl/sharedStrings.xml", shared.encode("utf-8"))
            elif item.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace(b"</Relationships>",
                                    b'<Relationship Id="rIdShared" Type="http://schemas.openxmlformats.org/'
                                    b'officeDocument/2006/relationships/sharedStrings" '
                                    b'Target="sharedStrings.xml"/></Relationships>')
            elif item.filename == "[Content_Types].xml":
                data = data.replace(b"</Types>",
                                    b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                                    b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
            target.writestr(item, data)
    source.close()
    os.remove(plain)


def write_claimed_size(source_path, path, entry, claimed, crc_flip=0):
    """Copies a zip, every entry deflated, giving `entry` ZIP64 sizes with `claimed` bytes uncompressed
    and its CRC xor crc_flip."""
    source = zipfile.ZipFile(source_path)
    local, central = b"", b""
    for item in source.infolist():
        data = source.read(item.filename)
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = packer.compress(data) + packer.flush()
        name = item.filename.encode("utf-8")
        big = item.filename == entry
        crc = zlib.crc32(data) ^ (crc_flip if big else 0)
        size_fields = (0xFFFFFFFF, 0xFFFFFFFF) if big else (len(packed), len(data))
        extra = struct.pack("<HHQQ", 1, 16, claimed, len(packed)) if big else b""
        version = 45 if big else 20
        offset = len(local)
        local += struct.pack("<IHHHHHIIIHH", 0x04034B50, version, 0x800, 8, 0, 0x21, crc, *size_fields,
                             len(name), len(extra)) + name + extra + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, version, version, 0x800, 8, 0, 0x21, crc,
                               *size_fields, len(name), len(extra), 0, 0, 0, 0, offset) + name + extra
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(source.infolist()), len(source.infolist()),
                      len(central), len(local), 0)
    with open(path, "wb") as f:
        f.write(local + central + end)
    source.close()


def main():
    folder = sys.argv[1]
    write_xlsx(folder)
    write_claimed_size(os.path.join(folder, "xlsx", "表1.xlsx"), os.path.join(folder, "xlsx", "claim.xlsx"),
                       "xl/worksheets/sheet1.xml", 10 * 1024 ** 3)
    write_claimed_size(os.path.join(folder, "xlsx", "表1.xlsx"), os.path.join(folder, "xlsx", "short.xlsx"),
                       "xl/worksheets/sheet1.xml", 100)
    sheet_size = zipfile.ZipFile(os.path.join(folder, "xlsx", "表1.xlsx")).getinfo("xl/worksheets/sheet1.xml").file_size
    write_claimed_size(os.path.join(folder, "xlsx", "表1.xlsx"), os.path.join(folder, "xlsx", "crc.xlsx"),
                       "xl/worksheets/sheet1.xml", sheet_size, crc_flip=1)
    write_xls(folder)
    write_dates(folder)
    write_csv(folder)


if __name__ == "__main__":
    main()
