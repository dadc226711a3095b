package com.orvalis.test;

public interface Callback {
  String answer(String question, int number, boolean flag);

  int count();

  boolean yes();

  void nothing(Probe probe);

  void take(Object[] values);

  String measure(long a, short b, byte c, char d, float e, double f);

  /** "𝒶sk" */
  int \uD835\uDCB6sk(int number);
}
