#!/usr/bin/env python3
"""Writes the first inputs of the fuzzing programs into fuzz/seeds/<folder>/<name>/.

They are made here with Python and openssl, apart from the library, so that a fault in its writers cannot hide one in
its readers. The keys are made up for fuzzing; the targets hold the same ones. Run it again after changing a format.
"""
import base64
import csv
import gzip
import hashlib
import io
import json
import pathlib
import shutil
import struct
import subprocess
import tempfile

SEEDS = pathlib.Path(__file__).resolve().parent / "seeds"
DES_KEY = b"fuzz-des"  # And a zero IV.
AES_KEY = b"fuzz-aes-key-16b"


def openssl(*args, data=b""):
    return subprocess.run(["openssl", *args], input=data, check=True, capture_output=True).stdout


def write(target, name, content):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(content if isinstance(content, bytes) else content.encode())


def des_text(clear):
    # Single DES is DES-EDE3 with the key three times over, which needs no legacy provider.
    key = (DES_KEY * 3).hex()
    return base64.b64encode(openssl("enc", "-des-ede3-cbc", "-K", key, "-iv", "00" * 8, data=clear.encode()))


def aes_text(clear):
    cipher = openssl("enc", "-aes-128-ecb", "-K", AES_KEY.hex(), data=clear.encode())
    return base64.urlsafe_b64encode(cipher).rstrip(b"=")


def json_replies():
    write("base/json_reply", "login.json", json.dumps({
        "session": {"uid": 9007199254740993, "token": "t0k3n"},
        "user": {"id": 42, "nickname": "Zoë \u4f60\u597d", "email": None},
        "isNewUser": False,
        "player": {"id": "p-1"}}, ensure_ascii=False))
    write("base/json_reply", "mails.json", json.dumps({
        "mails": [{"mail": {"title": "Gift", "content": "<b>1</b>", "sendTime": "2024-03-04T04:00:00Z",
                            "attachments": [{"code": "gem", "count": 100, "extra": {"a": [1, 2.5e3, True]}}]},
                   "isRead": False, "isAccepted": True, "tag": 3}],
        "mailBoxIds": ["m1", "m2"]}))
    write("base/json_reply", "escapes.json", '\ufeff {"a": "\\ud83d\\ude00\\u0000", "b": [[], {}, -0.0, 1e308]}')


def manifests():
    md5 = hashlib.md5(b"x").hexdigest()
    write("base/manifest", "plain.json", json.dumps({"files": [{"path": "a.json", "md5": md5},
                                                               {"path": "sub\\b.json", "md5": md5.upper()}]}))
    write("base/manifest", "escapes.json", json.dumps({"files": [{"path": "../beside.txt", "md5": md5},
                                                                 {"path": "/etc/passwd", "md5": md5},
                                                                 {"path": "sub/../a.json", "md5": md5}]}))


def rpc_replies():
    body = struct.pack("<H", 5) + b"hello" + struct.pack("<iqd?", -7, 1 << 40, 0.5, True)
    packet = struct.pack("<BHI", 135, 1001, 77) + body
    write("net/rpc_reply", "plain.bin", packet)
    write("net/rpc_reply", "gzip.bin", struct.pack("<I", 0x80000000) + gzip.compress(packet))
    write("net/rpc_reply", "relogin.bin", struct.pack("<I", 0xFFFFFFFF))
    write("net/rpc_reply", "short.bin", b"\x87\x01")


def bundle(items, private_key=None, sequence=None, target=None):
    index = b""
    for address, content in items:
        for text in (address, address.rsplit("/", 1)[-1]):
            index += struct.pack("<H", len(text.encode())) + text.encode()
        index += struct.pack("<Q", len(content)) + hashlib.sha256(content).digest()
    if sequence is None:
        head = b"ORVBNDL" + bytes([1]) + struct.pack("<I", len(index)) + index
    elif target is None:
        head = b"ORVBNDL" + bytes([2]) + struct.pack("<IQ", len(index), sequence) + index
    else:
        names = b"".join(struct.pack("<H", len(text.encode())) + text.encode() for text in target)
        head = b"ORVBNDL" + bytes([3]) + struct.pack("<IQ", len(index), sequence) + names + index
    whole = head + b"".join(content for _, content in items)
    if private_key:
        with tempfile.NamedTemporaryFile() as signed:
            signed.write(head)
            signed.flush()
            whole += openssl("pkeyutl", "-sign", "-rawin", "-inkey", private_key, "-in", signed.name)
    return whole


def bundles(work):
    key = work / "bundle.pem"
    openssl("genpkey", "-algorithm", "ed25519", "-out", str(key))
    public = openssl("pkey", "-in", str(key), "-pubout", "-outform", "DER")[-32:]
    items = [("a.txt", b"alpha"), ("Assets/b.bytes", bytes(range(64))), ("empty", b"")]
    write("platform/bundle", "plain.bundle", bundle(items))
    write("platform/bundle", "signed.bundle", bundle(items, str(key), sequence=2, target=("fuzz", "1.0")))
    write("platform/bundle", "untargeted.bundle", bundle(items, str(key), sequence=2))
    write("platform/bundle", "unnumbered.bundle", bundle(items, str(key)))
    return public.hex()


def page_messages():
    for name, address in [("message", "orvalis://send-message?action-name=done&a=%E4%BD%A0&a=2&plus=a+b"),
                          ("path", "ORVALIS://close/window/?"), ("document", "https://example.com/x?y=1")]:
        write("platform/page_message", name, address)


def preferences():
    body = "orvalis-preferences 1\n" + "".join(f"{line}\n" for line in [
        "text name Zo%C3%AB", "float volume 0.5", "int launches -3", "text brinnet_hotfix_local local"])
    write("platform/stored_preferences", "preferences.txt",
          body + "sha256 " + hashlib.sha256(body.encode()).hexdigest() + "\n")
    write("platform/stored_preferences", "lines.txt", "text token orvalis-sealed%3Aabc\nfloat x nan\n")


def rules():
    packaged = json.dumps({
        "Channel2HostRealNameConfigIndex": {"official": 0, "store": 1, "broken": 7},
        "HostRealNameConfigs": [{"ConfigName": "mainland", "RealNameConfig": {"AgeOfAdult": 18, "AgeOfCADPA": 12}},
                                {"ConfigName": "store", "RealNameConfig": {"AgeOfAdult": 19}}]})
    exported = json.dumps({"Channel2RealNameConfig": {"official": {
        "IsOpenPlayTimeAddition": True, "LimitChildrenPlay": True,
        "ChildrenPlayDayLimit": [{"Item1": 8, "Item2": 18, "Item3": 5, "Item4": 20, "Item5": 21, "Item6": True}]}}})
    write("realname/enciphered_rules", "packaged.bytes", des_text(packaged))
    write("realname/enciphered_rules", "exported.bytes", des_text(exported))
    write("realname/enciphered_rules", "aes.txt", aes_text(exported))


def records():
    write("realname/stored_records", "births.json", json.dumps({
        "device": {"Name": "张三", "BirthUnix": 946684800, "RealNameNetHash": 12345, "RemainModifyTimes": 2,
                   "DataFrom": 2, "IsCopy": False,
                   "PendingData": {"Item1": True, "Item2": 1709500000, "Item3": 1709500100},
                   "ActiveUnix": 1709500000, "OriginUnix": 1709400000},
        "user-1": {"Name": "", "BirthUnix": 9223372036854775807}}, ensure_ascii=False))
    write("realname/stored_records", "play.json", json.dumps({"DefaultPlayTimePurchaseData": {
        "CurrectPlayTime": {"Alive": True, "StartUnix": 1709500000, "EndUnix": 1709503600, "LaunchUnix": 1709500000,
                            "IsCrossDay": False, "TotalPlaySeconds": 3600, "LastdayPlaySeconds": 0},
        "PlayedTime": [{"StartUnix": 1709400000, "EndUnix": 1709390000, "TotalPlaySeconds": -5}],
        "PurchaseDatas": [{"PayTotalMount": 6.5, "PayUnix": 1709500000, "ExtraData": "order-1"}]}}))


def markup():
    write("service_core/link_markup", "consent.txt",
          '请阅读<a href="https://example.com/terms">《用户协议》</a>和<a href=\'https://example.com/p\'>《隐私政策》</a>。\n'
          "<qvlink=https://example.com/q?a=1>问卷</qvlink> <b>粗</b><color=#FF0000>红</color><link=x>链</link>")
    write("service_core/link_markup", "open.txt", "<a href=x>unclosed <b><color=\"red\">\r\n</b></b></link>")


def csv_text(rows, **dialect):
    out = io.StringIO(newline="")
    csv.writer(out, **dialect).writerows(rows)
    return out.getvalue()


def tables():
    terms = [["Key", "Chinese", "English", "Notes"], ["realname/adult", "成年人", "Adult", ""],
             ["Err/Passwd_err", "密码不对", 'Wrong "password"', "x, y"], ["two", "两\r\n行", "", "a\\nb"]]
    write("common/csv_table", "terms.csv", csv_text(terms))
    write("common/csv_table", "quoted.csv", "\ufeff" + csv_text(terms, quoting=csv.QUOTE_ALL, lineterminator="\n"))
    write("common/csv_table", "merge.csv", csv_text([["Chinese", "Key", "ChineseTraditional"], ["\u3000", "k", "舊"],
                                                     ["新", "", ""], ["甲", "a"]]))
    everything = [["Name", "Flag", "Byte", "Short", "Long", "Single", "Double", "Rarity", "Numbers", "Names", "Kinds"],
                  ["axe", "TRUE", "255", "2.5", "-9223372036854775808", "1e-3", "NaN", "Rare", "1,2,3", "a,b", "Epic,3"],
                  ["", "false", "", "-32768", "16777217.0", "-Infinity", "1.5", "-2", "", ",", ""]]
    write("common/csv_table", "fields.csv", csv_text(everything))
    write("common/csv_table", "ids.csv", csv_text([["id", "value"], ["Name ", "axe"], ["Short", "3.5"],
                                                   ["Numbers", "4,5"], ["", "lost"]], delimiter=","))


def main():
    shutil.rmtree(SEEDS, ignore_errors=True)
    with tempfile.TemporaryDirectory() as work:
        public = bundles(pathlib.Path(work))
    json_replies()
    manifests()
    rpc_replies()
    page_messages()
    preferences()
    rules()
    records()
    markup()
    tables()
    # The bundle target must know the key that signed its seeds.
    target = pathlib.Path(__file__).resolve().parent / "platform" / "bundle_fuzz.cpp"
    lines = target.read_text().splitlines(keepends=True)
    for number, line in enumerate(lines):
        if line.startswith("constexpr std::string_view kPublicKey = "):
            lines[number] = f'constexpr std::string_view kPublicKey = "{public}";\n'
    target.write_text("".join(lines))


if __name__ == "__main__":
    main()
