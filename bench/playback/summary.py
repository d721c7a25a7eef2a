#!/usr/bin/env python3
"""Prints the medians of a playback_bench JSON report as a table: figure, program or
panel, peer, ratio."""
import json
import sys

ROWS = [
    ("Space -> first picture (ms)", "picture_ms"),
    ("Play -> first picture (ms)", "play_picture_ms"),
    ("Play -> Playing event (ms)", "playing_ms"),
    ("CPU while playing (% of a core)", "cpu_pct"),
    ("Resident memory while playing, the player's process (MiB)", "rss_main_mib"),
    ("Resident memory while playing, process tree (MiB)", "rss_mib"),
    ("Proportional memory while playing (MiB)", "pss_mib"),
    ("CPU after the play toggle stopped (paused) it (% of a core)", "stopped_pct"),
]
SINGLE = [
    ("Program idle before the first play, advertisement shown (% of a core)", "idle_program_pct"),
    ("Program tree before the first play, RSS / PSS (MiB)", "rss_program_with_ad_mib", "pss_program_with_ad_mib"),
    ("Program processes before the first play / while playing", "processes_program_with_ad", "processes_program"),
    ("Space as soon as the window shows -> first picture (ms) / x Space 4 s later", "picture_early_ms",
     "picture_early_x"),
]
STARTS = [
    ("Bare Qt window", "bare"),
    ("Player panel alone in a window (media library, instance, player)", "panel"),
    ("The program", "program"),
]
PEERS = ("vlc", "mpv", "ffplay")
def medians(report):
    found = {}
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name", "median") == "median":
            name = entry["run_name"].split("/")[0]
            found.setdefault(name, {}).update({k: v for k, v in entry.items() if isinstance(v, (int, float))})
    return found


def cell(values, key, digits=1):
    return "-" if key is None or key not in values else f"{values[key]:.{digits}f}"


def main():
    with open(sys.argv[1]) as f:
        report = json.load(f)
    found = medians(report)
    repetitions = max((entry.get("repetitions", 1) for entry in report["benchmarks"]), default=1)
    print(f"Medians of {repetitions} interleaved rounds; ratios are medians of each round's ratio.\n")
    play = found.get("BM_Playback")
    if play:
        print("| Figure | Bare libvlc | Panel | Panel x | Program | Program x |")
        print("|---|---|---|---|---|---|")
        for label, name in ROWS:
            print(f"| {label} | {cell(play, name + '_bare')} | {cell(play, name + '_panel')} "
                  f"| {cell(play, name + '_panel_x', 2)} | {cell(play, name + '_program')} "
                  f"| {cell(play, name + '_program_x', 2)} |")
        print()
        for label, *keys in SINGLE:
            print(f"{label}: " + " / ".join(cell(play, key, 2 if key.endswith("_x") else 1) for key in keys))
        print()
    start = found.get("BM_StartUp")
    if start:
        print("| Start-up, exec -> window painted | ms | x bare window |")
        print("|---|---|---|")
        for label, key in STARTS:
            print(f"| {label} | {cell(start, f'start_{key}_ms')} | {cell(start, f'start_{key}_x', 2)} |")
        print()
    peers = found.get("BM_Peers")
    if peers and play and start:
        names = [name for name in PEERS if f"start_{name}_ms" in peers]
        columns = {"program": {**play, **start}, **{name: peers for name in names}}
        print("| Figure | program | bare libvlc | " + " | ".join(names) + " |")
        print("|---|---|---|" + "---|" * len(names))
        for label, program_key, bare_key, peer_key in (
                ("exec -> window painted (ms)", "start_program_ms", None, "start_{}_ms"),
                ("CPU while playing (% of a core)", "cpu_pct_program", "cpu_pct_bare", "cpu_pct_{}"),
                ("RSS while playing (MiB)", "rss_main_mib_program", "rss_main_mib_bare", "rss_mib_{}"),
                ("PSS while playing (MiB)", "pss_mib_program", "pss_mib_bare", "pss_mib_{}")):
            row = [cell(columns["program"], program_key), cell(play, bare_key)]
            row += [cell(peers, peer_key.format(name)) for name in names]
            print(f"| {label} | " + " | ".join(row) + " |")
            if program_key in columns["program"]:
                ratios = [f"{name} {columns['program'][program_key] / peers[peer_key.format(name)]:.2f}x"
                          for name in names if peers.get(peer_key.format(name))]
                print(f"|   program / peer | | | " + " | ".join(ratios) + " |")

if __name__ == "__main__":
    main()
