"""Runs the benchmarks and the anchor commands, and prints the table scripts/bench.sh shows."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
bench = os.path.join(build, "bench")
cli = os.path.join(build, "src", "cli", "quorvex-cli")
work = tempfile.mkdtemp(prefix="quorvex-bench-")
tree = os.environ.get("QUORVEX_SCAN_TREE") or os.path.join(work, "tree")
env = dict(os.environ, QUORVEX_SCAN_TREE=tree, QT_QPA_PLATFORM="offscreen")
rows = []


def load():
    """The machine's load average over the last minute: the figures mean little on a busy one."""
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


load_before = load()


def run_bench(name, pattern):
    """Results of bench_NAME for the benchmarks matching pattern, by name."""
    out = subprocess.run([os.path.join(bench, "bench_" + name), "--benchmark_filter=" + pattern,
                          "--benchmark_format=json"], env=env, check=True,
                         capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        b["real_ms"] = b["real_time"] * scale
        b["cpu_ms"] = b["cpu_time"] * scale
        results[b["name"]] = b
    return results


def pick(results, prefix):
    """The result whose name is prefix or starts with prefix + "/"."""
    return next(v for k, v in results.items() if k == prefix or k.startswith(prefix + "/"))


def wall_ms(command, runs=3, **kwargs):
    """Best wall time of a shell command over a few runs. The output goes to a pipe, not to
    /dev/null: GNU grep notices /dev/null and stops at the first match."""
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, shell=True, env=env, check=True, stdout=subprocess.PIPE,
                       **kwargs)
        elapsed = (time.perf_counter() - start) * 1000
        best = elapsed if best is None else min(best, elapsed)
    return best


def add(work_name, ours, anchor_name, anchor, goal, ratio=True):
    if ratio and anchor:
        measured = f"{ours:.1f} ms vs {anchor_name} {anchor:.1f} ms ({ours / anchor:.2f} x)"
    elif anchor_name:
        measured = f"{ours} vs {anchor_name} {anchor}"
    else:
        measured = ours if isinstance(ours, str) else f"{ours:.1f} ms"
    rows.append((work_name, measured, goal))
    print(f"  measured: {work_name}", file=sys.stderr)


def q(path):
    return "'" + path.replace("'", "'\\''") + "'"


try:
    # The walk in process and the tree it reads (made here once, then warm).
    scan = run_bench("scan_tree", "BM_ScanTree|BM_FindPrintf|BM_ScanMemory")
    add("scan walk in process (bench_scan_tree)", pick(scan, "BM_ScanTree")["real_ms"],
        "find -printf", pick(scan, "BM_FindPrintf")["real_ms"], "<= 0.5 x find")
    # Optical and removable media are read by the walk's own thread alone.
    rows[-1] = (rows[-1][0], rows[-1][1] + f"; one reader "
                f"{pick(scan, 'BM_ScanTreeOneReader')['real_ms']:.1f} ms", rows[-1][2])
    memory = pick(scan, "BM_ScanMemory")
    add("memory per file record after a scan",
        f"{memory['heap bytes/file'] - memory['name bytes/file']:.1f} bytes + name"
        f" (name {memory['name bytes/file']:.1f})", None, None, "<= 64 bytes + name", ratio=False)

    catalog = os.path.join(work, "scan.ctf")
    ours = None
    for _ in range(3):
        if os.path.exists(catalog):
            os.remove(catalog)
        start = time.perf_counter()
        subprocess.run([cli, "scan", catalog, tree], env=env, check=True, stdout=subprocess.DEVNULL)
        ms = (time.perf_counter() - start) * 1000
        ours = ms if ours is None else min(ours, ms)
    add("quorvex-cli scan of 200,000 files, start to saved catalog", ours,
        "find -printf", wall_ms(f"find {q(tree)} -printf '%s %T@ %p\\n'"), "<= 0.7 x find")

    # The 1,000,000-file catalog and its paths as text.
    large = os.path.join(work, "large.ctf")
    paths = os.path.join(work, "paths.txt")
    subprocess.run([os.path.join(bench, "bench_make_large_catalog"), large, paths], check=True)
    codec = run_bench("catalog_codec", "BM_DecodeCatalog")
    per_file = next(iter(codec.values()))
    add("memory per file record after a full load",
        f"{per_file['heap_bytes_per_file_minus_name']:.1f} bytes + name", None, None,
        "<= 64 bytes + name", ratio=False)
    grep = wall_ms(f"grep -c -i file00792 {q(paths)}")
    search = run_bench("search", "BM_SearchLoaded|BM_SearchLazy")
    add("name search, 1,000,000 loaded files (bench_search)", pick(search, "BM_SearchLoaded")["real_ms"],
        "grep -c", grep, "<= 1.0 x grep -c")
    lazy = pick(search, "BM_SearchLazy/threaded:1")
    add("search of a fresh catalog through the worker thread", lazy["real_ms"], "grep -c", grep,
        "<= 150 ms")
    rows[-1] = (rows[-1][0], rows[-1][1] + f"; CPU {lazy['cpu_ms']:.1f} ms, peak heap growth "
                f"{lazy['peak_heap_growth_MB']:.1f} MB", rows[-1][2])
    add("quorvex-cli search of a fresh 1,000,000-file catalog, no hit",
        wall_ms(f"{q(cli)} search {q(large)} --name no-such-name"), "grep -c", grep, "<= 200 ms")
    copy = os.path.join(work, "copy.ctf")
    saved = os.path.join(work, "saved.ctf")
    cp = wall_ms(f"cp {q(large)} {q(copy)}")
    cp_sync = wall_ms(f"cp {q(large)} {q(copy)} && sync {q(copy)}")
    add("quorvex-cli save-as of an unchanged 1,000,000-file catalog",
        wall_ms(f"rm -f {q(saved)}; {q(cli)} save-as {q(large)} {q(saved)}"), "cp", cp,
        "<= 1.5 x cp")
    rows[-1] = (rows[-1][0], rows[-1][1] + f"; cp + sync {cp_sync:.1f} ms", rows[-1][2])
    save = run_bench("catalog_open_save", "BM_SaveAfterOneEdit|BM_CpSameFile|BM_OpenSkeleton")
    add("save after one edit, in process (bench_catalog_open_save)",
        pick(save, "BM_SaveAfterOneEdit")["real_ms"], "cp", pick(save, "BM_CpSameFile")["real_ms"], "<= 1.5 x cp")
    add("open a 1,000,000-file catalog (skeleton)", pick(save, "BM_OpenSkeleton")["real_ms"], None, None,
        "< 50 ms")

    main_list = run_bench("main_list", "BM_ShowFolderDetails")
    add("main list showing a folder of 100,000 files", next(iter(main_list.values()))["real_ms"],
        None, None, "<= 100 ms")

    inflate = run_bench("inflate", "BM_InflateOurs|BM_InflateZlib")
    ours_inflate = next(v for k, v in inflate.items() if k.startswith("BM_InflateOurs"))
    zlib = next(v for k, v in inflate.items() if k.startswith("BM_InflateZlib"))
    add("inflate", ours_inflate["cpu_ms"], "zlib", zlib["cpu_ms"], ">= 60 % of zlib's speed")
    zips = run_bench("zip_list", "BM_ListZip20000|BM_UnzipZ1")
    listed = next(v for k, v in zips.items() if k.startswith("BM_ListZip20000"))
    unzip = next(v for k, v in zips.items() if k.startswith("BM_UnzipZ1"))
    add("list a ZIP of 20,000 members", listed["real_ms"], "unzip -Z1", unzip["real_ms"], "< 50 ms")

    # The program started on the large catalog, to its first painting with the catalog shown,
    # as its start-up probe reports it; on settings of its own, so no setup wizard comes up.
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "config", "Talmirex"))
    with open(os.path.join(home, "config", "Talmirex", "Quorvex.conf"), "w") as conf:
        conf.write("[General]\nRevisionMarker=@ByteArray(\\x2)\n")
    probe_env = dict(env, QUORVEX_STARTUP_PROBE="1", XDG_CONFIG_HOME=os.path.join(home, "config"),
                     XDG_DATA_HOME=os.path.join(home, "data"),
                     QUORVEX_INSTANCE_NAME=os.path.join(work, "instance"))
    starts = []
    for _ in range(5):
        out = subprocess.run([os.path.join(build, "src", "app", "quorvex"), large], env=probe_env,
                             check=True, capture_output=True, text=True, timeout=300).stdout
        starts.append(float(re.search(r"([0-9.]+) ms after process start", out).group(1)))
    add("GUI start with a 1,000,000-file catalog to a painted window", min(starts), None, None,
        "<= 500 ms")
    rows[-1] = (rows[-1][0], rows[-1][1] + f" (best of 5; median {sorted(starts)[2]:.1f} ms)",
                rows[-1][2])
finally:
    shutil.rmtree(work, ignore_errors=True)

widths = [max(len(r[i]) for r in rows + [("work", "measured", "goal")]) for i in range(3)]
line = "| " + " | ".join("{:<%d}" % w for w in widths) + " |"
print(line.format("work", "measured", "goal"))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line.format(*r))
print(f"\nload average: {load_before} at the start, {load()} at the end ({os.cpu_count()} cores)")
