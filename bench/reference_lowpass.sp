* The reference low-pass of analyze_reference.qib for ngspice, the circuit simulator the analysis
* is timed against: nine ideal lines of 30 degrees at fd = 2 GHz alternating 20 and 120 ohm, with
* an open 50 ohm stub of 45 degrees after sections 2, 4, 6 and 8, between 50 ohm terminations.
* S21 = 2 V(n10) and S11 = 2 V(n1) - 1 for a source of 1 V behind 50 ohm. ngspice's sweep cannot
* start at 0 Hz, so it starts one step above; bench/analyze_timing.sh sets the number of points.
.param td30=41.6666666667p td45=62.5p
Vs src 0 dc 0 ac 1
Rs src n1 50
T1 n1 0 n2 0 Z0=20 TD={td30}
T2 n2 0 n3 0 Z0=120 TD={td30}
Ts1 n3 0 s1 0 Z0=50 TD={td45}
T3 n3 0 n4 0 Z0=20 TD={td30}
T4 n4 0 n5 0 Z0=120 TD={td30}
Ts2 n5 0 s2 0 Z0=50 TD={td45}
T5 n5 0 n6 0 Z0=20 TD={td30}
T6 n6 0 n7 0 Z0=120 TD={td30}
Ts3 n7 0 s3 0 Z0=50 TD={td45}
T7 n7 0 n8 0 Z0=20 TD={td30}
T8 n8 0 n9 0 Z0=120 TD={td30}
Ts4 n9 0 s4 0 Z0=50 TD={td45}
T9 n9 0 n10 0 Z0=20 TD={td30}
Rl n10 0 50
.control
ac lin 1000 4e6 4e9
let s21 = 2*v(n10)
let s11 = 2*v(n1)-1
wrdata reference_lowpass.out real(s11) imag(s11) real(s21) imag(s21)
quit
.endc
.end
