package com.orvalis.test;

/** What a proxy may be asked for, of every type that an answer must fit. */
public interface Answers {
  String text();

  int number();

  boolean flag();

  long wide();

  Object any();

  CharSequence chars();

  int[] numbers();

  String[] texts();
}
