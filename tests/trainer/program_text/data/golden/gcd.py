# Программа на Python 3, переведённая из схемы алгоритма.

def read_whole():
    """Целое значение: введённое число, округлённое до целого."""
    return round(float(input()))


M = read_whole()
N = read_whole()
# цикл ПОКА C1
while M != N:
    if M > N:
        M = M - N
    else:
        N = N - M
NOD = M
print("NOD = " + str(NOD))
