#!/usr/bin/env python3
"""Writes tapes whose unresolved range is made up, for setting the probability tables beside
the processing code's (bench/compare_unr.py): the sample's U-238 (from xslibgen-extract)
with its unresolved range (150 eV - 20 keV) replaced by
  u238like  LRF 2, target spin 0: l = 0 (J 1/2) and l = 1 (J 1/2, 3/2), the widths tabulated
            at six energies, log-log (INT 5), the p-wave spacings the s-wave's (J 1/2) and
            half of it (J 3/2), LSSF 0;
  kr83like  LRF 2, target spin 9/2 (Kr-83's): l = 0 (J 4, 5), l = 1 (J 3-6), l = 2 (J 2-7),
            spacings 120 / (2 J + 1) eV, lin-lin (INT 2), LSSF 1 (the smooth cross sections
            the whole average: factors);
  u238comp  u238like to 150 keV (its MF 3 the whole cross sections there, now doubled),
            with competitive widths of one degree of freedom from 120 keV (MT 4 opens at
            116 keV);
and the resolved range's NLSC made its NLS (the sample leaves it 0).
   urr_tapes.py U238-TAPE OUTPUT-DIRECTORY"""
import os
import sys


def real(x):
    if x == 0:
        return ' 0.000000+0'
    s = '%.6e' % x
    mantissa, exponent = s.split('e')
    e = int(exponent)
    return ('%9s%s%d' % (mantissa, '+' if e >= 0 else '-', abs(e))).rjust(11)


def integer(n):
    return '%11d' % n


def cont(c1, c2, l1, l2, n1, n2):
    return real(c1) + real(c2) + integer(l1) + integer(l2) + integer(n1) + integer(n2)


def values(v):
    lines = []
    for k in range(0, len(v), 6):
        lines.append(''.join(real(x) for x in v[k:k + 6]).ljust(66))
    return lines


def lrf2_range(spi, lssf, law, awri, sequences, top=2e4, amux=0.0):
    """sequences: {l: [(J, [(E, D, GX, GN0, GG, GF)...], AMUN), ...]}"""
    lines = [cont(150.0, top, 2, 2, 0, 0), cont(spi, 0.94, lssf, 0, len(sequences), 0)]
    for l, js in sequences.items():
        lines.append(cont(awri, 0.0, l, 0, len(js), 0))
        for j, table, amun in js:
            lines.append(cont(j, 0.0, law, 0, 6 * len(table) + 6, len(table)))
            body = [0.0, 0.0, amux, amun, 0.0, 0.0]
            for row in table:
                body += list(row)
            lines += values(body)
    return lines


def widths(d0, gn0, gg, energies, growth):
    # The reduced neutron width and the spacing grow slowly with energy.
    return [(e, d0 * (1 + growth * e / 2e4), 0.0, gn0 * (1 + 0.5 * growth * e / 2e4), gg, 0.0)
            for e in energies]


def u238like():
    es = [150.0, 500.0, 2000.0, 5000.0, 1e4, 2e4]
    return lrf2_range(0.0, 0, 5, 236.01, {
        0: [(0.5, widths(20.0, 2e-3, 0.023, es, 0.1), 1.0)],
        1: [(0.5, widths(20.0, 4e-3, 0.023, es, 0.1), 1.0),
            (1.5, widths(10.0, 4e-3, 0.023, es, 0.1), 1.0)]})


def u238comp():
    # To 150 keV, the competitive width (MT 4 opens at 116 keV) growing from 120 keV.
    es = [150.0, 500.0, 2000.0, 5000.0, 1e4, 2e4, 5e4, 1e5, 1.2e5, 1.5e5]

    def with_competition(rows):
        return [(e, d, 0.0 if e < 1.2e5 else 0.02 * (e - 1.1e5) / 4e4, gn, gg, gf)
                for e, d, gx, gn, gg, gf in rows]
    return lrf2_range(0.0, 0, 5, 236.01, {
        0: [(0.5, with_competition(widths(20.0, 2e-3, 0.023, es, 0.1)), 1.0)],
        1: [(0.5, with_competition(widths(20.0, 4e-3, 0.023, es, 0.1)), 1.0),
            (1.5, with_competition(widths(10.0, 4e-3, 0.023, es, 0.1)), 1.0)]},
        top=1.5e5, amux=1.0)


def kr83like():
    es = [150.0, 1000.0, 5000.0, 2e4]
    spi = 4.5
    seqs = {}
    for l, js in ((0, (4, 5)), (1, (3, 4, 5, 6)), (2, (2, 3, 4, 5, 6, 7))):
        seqs[l] = [(float(j), widths(60.0 * 2 * (2 * spi + 1) / (2 * j + 1) / 10, 5e-3 / (1 + l),
                                     0.2, es, 0.2), 1.0) for j in js]
    return lrf2_range(spi, 1, 2, 236.01, seqs)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tape = open(sys.argv[1]).read().split('\n')
    os.makedirs(sys.argv[2], exist_ok=True)
    for name, make in (('u238like', u238like), ('kr83like', kr83like), ('u238comp', u238comp)):
        out, section, seq, skipping = [], [], 0, False
        for line in tape:
            mf, mt = line[70:72].strip(), line[72:75].strip()
            if mf == '2' and mt == '151':
                section.append(line)
                continue
            if section:
                # The unresolved range's head is the second range head: from it to the section's
                # end, the new range.
                heads = [i for i, s in enumerate(section) if s[22:33].strip() == '2' and
                         s[33:44].strip() in ('1', '2') and s[0:11].strip().startswith('1.5')]
                cut = heads[0]
                body = [s[:66] for s in section[:cut]] + make()
                # A Reich-Moore range's NLSC at least its NLS, as ENDF-6 asks (the sample's
                # resolved range says 0).
                for k in range(2, cut - 1):
                    head = body[k]
                    if head[22:33].strip() == '1' and head[33:44].strip() == '3' and \
                            head[44:55].strip() == '0':
                        nls = int(body[k + 1][44:55])
                        if int(body[k + 1][55:66]) < nls:
                            body[k + 1] = body[k + 1][:55] + integer(nls)
                mat = section[0][66:70]
                for k, s in enumerate(body):
                    out.append(s.ljust(66) + mat + ' 2151' + '%5d' % (k + 1))
                section = []
            out.append(line)
        # Section 451's directory line of 2/151 gives the section's new length.
        lines = sum(1 for s in out if s[70:75] == ' 2151')
        for k, s in enumerate(out):
            if s[70:75] == ' 1451' and s[:22].strip() == '' and s[22:33].strip() == '2' \
                    and s[33:44].strip() == '151':
                out[k] = s[:44] + integer(lines) + s[55:]
        path = os.path.join(sys.argv[2], name + '.endf')
        open(path, 'w').write('\n'.join(out))
        print(path)
    return 0


if __name__ == '__main__':
    sys.exit(main())
