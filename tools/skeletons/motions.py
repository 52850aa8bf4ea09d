"""Motion sets of the two-legged rig: idles, walks, hit, death and attack styles.

Attack styles take the strike times from the attack tables, so the blow lands on
screen when the damage box or the projectile leaves.
"""


def _walk(r, d, stride, lean, bob, arm, back=False):
    k = r.k
    s = -1 if back else 1
    q = d / 4

    def pose(phase):
        # phase 0: front foot forward; 2: back foot forward.
        f = [stride, 0, -stride, 0][phase] * s
        lift0 = [-8, -stride * 1.6, -14, -4][phase] if not back else [-14, -4, -8, -stride * 1.6][phase]
        lift1 = [-14, -4, -8, -stride * 1.6][phase] if not back else [-8, -stride * 1.6, -14, -4][phase]
        y = [0, bob, 0, bob][phase] * k
        return {"bone": (0, 0, y), "shenti": lean, "shenti2": lean * 0.3, "tou": -lean * 0.8,
                "tui0_1": f, "tui0_2": lift0, "jiao0": -f * 0.3,
                "tui1_1": -f, "tui1_2": lift1, "jiao1": f * 0.3,
                "gebo0_1": -f * arm, "gebo1_1": f * arm, "gebo0_2": 8, "gebo1_2": 8}

    frames = [(i * q, pose(i % 4), "lin" if i % 2 else "ease") for i in range(5)]
    return frames


def base_motions(r, guard=None):
    """The motions every humanoid has; `guard` is a pose added to the ready stance."""
    k = r.k
    g = guard or {}

    def ready(extra=None):
        p = dict(g)
        for key, v in (extra or {}).items():
            p[key] = v
        return p

    breathe = {"bone": (0, 0, -0.018 * k), "shenti": -2, "shenti2": -1, "tou": 3, "tui0_1": 3, "tui0_2": -6,
               "tui1_1": 3, "tui1_2": -6, "jiao0": 3, "jiao1": 3}
    r.anim("IDLE0", [(0, ready()), (0.5, _add(ready(), breathe, {"gebo0_1": 3, "gebo1_1": -3})), (1.0, ready())])
    r.anim("IDLE1", [(0, {}), (0.6, {"bone": (0, 0, -0.012 * k), "tou": 8, "shenti": 2, "gebo0_1": -6, "gebo1_1": 4}),
                     (1.2, {"tou": -4, "shenti": -1, "gebo0_1": 3}), (1.8, {"bone": (0, 0, -0.012 * k), "tou": 5}),
                     (2.4, {})])
    slump = {"bone": (0, 0, -0.05 * k), "shenti": -14, "shenti2": -6, "tou": -16, "gebo0_1": -12, "gebo0_2": -15,
             "gebo1_1": -8, "gebo1_2": -15, "tui0_1": 10, "tui0_2": -20, "tui1_1": 10, "tui1_2": -20, "jiao0": 10, "jiao1": 10}
    closed = {"eye": {"attachment": [{"time": 0, "name": "eye_closed"}]}}
    r.anim("IDLE2", [(0, slump), (1.4, _add(slump, {"bone": (0, 0, -0.065 * k), "shenti": -16, "tou": -19})), (2.8, slump)],
           slots=closed)
    r.anim("MOBILE0", _with(_walk(r, 0.8, 24, -4, 0.03, 0.7), g))
    r.anim("MOBILE1", _with(_walk(r, 0.52, 34, -14, 0.045, 1.0), g))
    r.anim("BACK", _with(_walk(r, 0.9, 18, 5, 0.02, 0.4, back=True), g))
    flinch = {"bone": (0, -0.04 * k, -0.02 * k), "shenti": 16, "shenti2": 8, "tou": 18, "gebo0_1": 28, "gebo1_1": 30,
              "gebo0_2": 20, "tui0_1": 8, "tui1_1": -6}
    r.anim("HIT", [(0, ready(), "out"), (0.07, _add(ready(), flinch), "ease"), (0.35, ready())],
           slots={"eye": {"attachment": [{"time": 0, "name": "eye_closed"}, {"time": 0.2, "name": "eye"}]}})
    lie = -(r.hip_y - 0.11 * k)
    fall = {"bone": (40, -0.12 * k, lie * 0.5), "shenti": 10, "tou": 15, "gebo0_1": 70, "gebo1_1": 60,
            "tui0_1": 30, "tui0_2": -40, "tui1_1": 10, "tui1_2": -30}
    down = {"bone": (88, -0.22 * k, lie), "shenti": 2, "tou": -8, "gebo0_1": 110, "gebo0_2": 30, "gebo1_1": 80,
            "tui0_1": 18, "tui0_2": -8, "tui1_1": 6, "tui1_2": -4, "jiao0": 20, "jiao1": 20}
    settle = _add(down, {"bone": (83, -0.22 * k, lie), "tou": -14})
    r.death_frames = [(0, ready(), "out"), (0.1, _add(ready(), flinch), "in"), (0.42, fall, "in"), (0.62, down, "out"),
                      (0.75, settle), (1.1, settle)]


def add_death(r, recycled):
    r.anim("DIE", r.death_frames, events=[(1.05, "dead")] if recycled else (),
           slots={"eye": {"attachment": [{"time": 0.1, "name": "eye_closed"}]}})


def _add(a, b, c=None):
    out = dict(a)
    for part in (b, c or {}):
        for key, v in part.items():
            out[key] = v
    return out


def _with(frames, guard):
    out = []
    for f in frames:
        pose = dict(guard)
        for key, v in f[1].items():
            if key in guard and isinstance(v, (int, float)) and isinstance(guard[key], (int, float)):
                pose[key] = guard[key] + v * 0.35
            else:
                pose[key] = v
        out.append((f[0], pose) + tuple(f[2:]))
    return out


# ---- attack styles. `ts` are the strike times; each returns the frames.

def slash(r, ts, guard, big=1.0):
    k = r.k
    t = ts[0]
    wind = max(0.08, t - 0.11)
    g = dict(guard)
    windup = _add(g, {"bone": (0, -0.03 * k, -0.03 * k), "shenti": 12 * big, "shenti2": 8, "tou": 6, "gebo0_1": -140,
                      "gebo0_2": 35, "wuqi": 25, "gebo1_1": -25, "tui0_1": 8, "tui1_1": -10})
    mid = _add(g, {"bone": (0, 0.02 * k, -0.04 * k), "shenti": 0, "gebo0_1": 170, "gebo0_2": 10, "wuqi": 0})
    strike = _add(g, {"bone": (0, 0.07 * k, -0.05 * k), "shenti": -20 * big, "shenti2": -10, "tou": -8, "gebo0_1": 60,
                      "gebo0_2": -5, "wuqi": -25, "gebo1_1": 35, "tui0_1": 22, "tui0_2": -20, "tui1_1": -18})
    follow = _add(strike, {"shenti": -24 * big, "gebo0_1": 35, "wuqi": -40})
    return [(0, g, "in"), (wind, windup, "in"), (t - 0.04, mid, "lin"), (t, strike, "out"), (t + 0.12, follow, "ease"),
            (t + 0.45, g)]


def thrust(r, ts, guard):
    """Overarm throw or a jab with a long weapon."""
    k = r.k
    t = ts[0]
    g = dict(guard)
    windup = _add(g, {"bone": (0, -0.05 * k, -0.02 * k), "shenti": 16, "shenti2": 8, "tou": 4, "gebo0_1": -120,
                      "gebo0_2": 55, "gebo1_1": 60, "tui0_1": 14, "tui1_1": -14})
    release = _add(g, {"bone": (0, 0.06 * k, -0.03 * k), "shenti": -18, "shenti2": -8, "tou": -6, "gebo0_1": 100,
                       "gebo0_2": -10, "gebo1_1": -30, "tui0_1": 24, "tui0_2": -18, "tui1_1": -18})
    follow = _add(release, {"shenti": -22, "gebo0_1": 60, "gebo0_2": 10})
    return [(0, g, "in"), (t * 0.75, windup, "in"), (t - 0.03, _add(windup, {"gebo0_1": 170}), "lin"), (t, release, "out"),
            (t + 0.14, follow), (t + 0.5, g)]


def cast(r, ts, guard, hands=1):
    k = r.k
    t = ts[0]
    g = dict(guard)
    gather = _add(g, {"bone": (0, -0.03 * k, -0.03 * k), "shenti": 10, "shenti2": 6, "tou": 8, "gebo0_1": -20,
                      "gebo0_2": 70, "gebo1_1": 40 if hands > 1 else -10, "gebo1_2": 60})
    release = _add(g, {"bone": (0, 0.05 * k, -0.01 * k), "shenti": -14, "shenti2": -6, "tou": -4, "gebo0_1": 85,
                       "gebo0_2": -10, "gebo1_1": 80 if hands > 1 else -20, "gebo1_2": -5, "tui0_1": 16, "tui1_1": -12})
    return [(0, g, "in"), (t * 0.8, gather, "in"), (t, release, "out"), (t + 0.2, _add(release, {"shenti": -10})),
            (t + 0.55, g)]


def raise_both(r, ts, guard, dur=0.9):
    """Both arms high: a summoning, a blessing or a war cry."""
    k = r.k
    t = ts[0] if ts else 0.35
    g = dict(guard)
    crouch = _add(g, {"bone": (0, 0, -0.06 * k), "shenti": -14, "tou": -14, "gebo0_1": 20, "gebo1_1": 20,
                      "tui0_1": 14, "tui0_2": -28, "tui1_1": 14, "tui1_2": -28, "jiao0": 14, "jiao1": 14})
    up = _add(g, {"bone": (0, 0, 0.04 * k), "shenti": 10, "shenti2": 6, "tou": 20, "gebo0_1": 150, "gebo0_2": -20,
                  "gebo1_1": 160, "gebo1_2": -20})
    shake = _add(up, {"shenti": 6, "tou": 14, "gebo0_1": 140})
    return [(0, g, "in"), (t * 0.6, crouch, "in"), (t, up, "out"), (t + 0.12, shake), (t + 0.24, up),
            (max(dur, t + 0.55), g)]


def bash(r, ts, guard):
    k = r.k
    t = ts[0]
    g = dict(guard)
    back = _add(g, {"bone": (0, -0.06 * k, -0.02 * k), "shenti": 12, "gebo0_1": -25, "tui0_1": 10, "tui1_1": -8})
    hit = _add(g, {"bone": (0, 0.12 * k, -0.03 * k), "shenti": -18, "tou": -8, "gebo0_1": 45, "gebo0_2": -15,
                   "tui0_1": 26, "tui0_2": -16, "tui1_1": -22})
    return [(0, g, "in"), (t * 0.8, back, "in"), (t, hit, "out"), (t + 0.15, _add(hit, {"shenti": -14})), (t + 0.5, g)]


def draw_bow(r, ts, guard):
    k = r.k
    t = ts[0]
    g = dict(guard)
    drawn = _add(g, {"shenti": 4, "tou": 4, "gebo1_1": 70, "gebo1_2": 115, "gebo0_1": 2})
    loose = _add(g, {"bone": (0, -0.02 * k, 0), "shenti": 8, "tou": 6, "gebo1_1": 55, "gebo1_2": 150, "gebo0_1": 6})
    return [(0, g, "in"), (t * 0.85, drawn, "in"), (t, loose, "out"), (t + 0.15, _add(loose, {"gebo1_2": 130})),
            (t + 0.45, g)]


def recoil(r, ts, guard):
    k = r.k
    t = ts[0]
    g = dict(guard)
    aim = _add(g, {"shenti": -4, "tou": -3})
    kick = _add(g, {"bone": (0, -0.06 * k, 0.01 * k), "shenti": 12, "shenti2": 5, "tou": 10, "gebo0_1": 18, "gebo1_1": 18})
    return [(0, g), (t * 0.8, aim, "in"), (t, kick, "out"), (t + 0.2, _add(kick, {"shenti": 6})), (t + 0.5, g)]
