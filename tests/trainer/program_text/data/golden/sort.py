# Программа на Python 3, переведённая из схемы алгоритма.

def read_whole():
    """Целое значение: введённое число, округлённое до целого."""
    return round(float(input()))


B = [None] * 17  # цел таб B[1..16]
Nmb = [None] * 17  # цел таб Nmb[1..16]
for i_ in range(1, 17):
    B[i_] = read_whole()
# цикл ДЛЯ Cycle1: k от 1 до 16 шаг 1
k = 1
while k <= 16:
    Nmb[k] = k
    k = k + 1
# цикл ДЛЯ Cycle2: k от 1 до 15 шаг 1
k = 1
while k <= 15:
    # цикл ДЛЯ Cycle3: i от 1 до 16-k шаг 1
    i = 1
    while i <= 16 - k:
        if B[i] < B[i + 1]:
            X = B[i]
            B[i] = B[i + 1]
            B[i + 1] = X
            X = Nmb[i]
            Nmb[i] = Nmb[i + 1]
            Nmb[i + 1] = X
        i = i + 1
    k = k + 1
print("B = " + " ".join(str(B[i_]) for i_ in range(1, 17)))
print("Nmb = " + " ".join(str(Nmb[i_]) for i_ in range(1, 17)))
