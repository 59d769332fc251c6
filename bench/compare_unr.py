#!/usr/bin/env python3
"""Sets two UNR blocks side by side: the processing code's (from its ACE table) and ours
(the words xslibgen-unr prints, or another ACE table). For each energy and reaction, the
bands' mean and the self-shielded cross sections they give at background cross sections
sigma0 (sum p s_x / (s_t + sigma0) / sum p / (s_t + sigma0)), which do not depend on where
the bands' edges fall; for tables of factors (IFF 1) sigma0 / 1000 in units of the mean total.
   compare_unr.py NJOY-ACE OURS.txt|OURS-ACE [SIGMA0...]"""
import sys
import numpy as np


def ace_unr(path):
    lines = open(path).read().split('\n')
    jxs = [int(x) for x in ' '.join(lines[8:12]).split()]
    xss = np.array([float(x) for x in ' '.join(lines[12:]).split()])
    return xss[jxs[22] - 1:] if jxs[22] else None


def words(path):
    with open(path) as f:
        head = f.read(200)
    if len(head.split('\n')[0]) > 40 and '.' in head.split()[0]:
        return ace_unr(path)
    return np.array([float(x) for x in open(path).read().split()])


def unpack(w):
    n, m = int(w[0]), int(w[1])
    flags = [int(x) for x in w[2:6]]
    e = w[6:6 + n]
    p = w[6 + n:6 + n + n * 6 * m].reshape(n, 6, m)
    return flags, e, p


def shielded(p, sigma0):
    cum = p[0]
    prob = np.diff(np.concatenate([[0.0], cum]))
    weight = prob / (p[1] + sigma0)
    return (weight[None, :] * p[1:5]).sum(axis=1) / weight.sum()


def heating(p):
    prob = np.diff(np.concatenate([[0.0], p[0]]))
    return (prob * p[1] * p[5]).sum() / (prob * p[1]).sum()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    fa, ea, pa = unpack(words(sys.argv[1]))
    fb, eb, pb = unpack(words(sys.argv[2]))
    sigma0s = [float(x) for x in sys.argv[3:]] or [1e10, 1000, 100, 10, 1]
    print('flags INT ILF IOA IFF: reference', fa, 'ours', fb)
    names = ['total', 'elastic', 'fission', 'capture']
    worst = {}
    for i, e in enumerate(ea):
        j = np.argmin(abs(eb - e))
        if abs(eb[j] - e) > 1e-6 * e:
            print('energy %.6g MeV not in ours' % e)
            continue
        row = []
        for s0 in sigma0s:
            # Factors (IFF 1): the background in units of the mean total, a thousandth of it.
            s0x = s0 / 1000 if fa[3] == 1 else s0
            a, b = shielded(pa[i], s0x), shielded(pb[j], s0x)
            for k, name in enumerate(names):
                if a[k] > 0:
                    d = b[k] / a[k] - 1
                    row.append(d)
                    key = (name, s0)
                    worst[key] = max(worst.get(key, 0), abs(d))
        print('%10.4g eV ' % (e * 1e6) + ' '.join('%+6.2f' % (100 * d) for d in row[:4]) +
              ' | ' + ' '.join('%+6.2f' % (100 * d) for d in row[4:]))
        # The heating numbers' mean over the bands, weighted by collisions (p total).
        ha, hb = heating(pa[i]), heating(pb[j])
        if ha > 0:
            worst['heating'] = max(worst.get('heating', 0), abs(hb / ha - 1))
    print('largest difference, %:')
    if 'heating' in worst:
        print('  heating numbers (collision-weighted mean) %.2f' % (100 * worst['heating']))
    for s0 in sigma0s:
        print('  sigma0 %-8g' % s0 + ' '.join('%s %.2f' % (n, 100 * worst[(n, s0)])
                                            for n in names if (n, s0) in worst))
    return 0


if __name__ == '__main__':
    sys.exit(main())
